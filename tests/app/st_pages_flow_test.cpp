// The ST input, recording, output and phones pages in the main dialog against an
// emulated ST controller (type 7): every control edited, written, read back
// and shown again; what the ST layouts carry and what they leave out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "engine/profile_phone.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "platform/controls.h"
#include "resources/recording_pages.h"
#include "resources/st_recording_dialog.h"

namespace qv::test {
namespace {

using namespace platform;

// What a user can do: a greyed control takes nothing.
struct User {
  HWND page;
  bool Open(int id) const {
    const bool open = IsWindowEnabled(GetDlgItem(page, id));
    EXPECT_TRUE(open) << id << " is greyed";
    return open;
  }
  void Choose(int id, int index) const {
    if (Open(id)) test::Choose(page, id, index);
  }
  void Click(int id) const {
    if (Open(id)) Toggle(page, id);
  }
  void Tick(int id, bool on) const {
    if ((IsDlgButtonChecked(page, id) == BST_CHECKED) != on) Click(id);
  }
  void Type(int id, const std::string& text) const {
    if (Open(id)) SetDlgItemText(page, id, text);
  }
};

// Combo selections, edit texts and check boxes of a page by id, but for the
// ids left out.
std::map<int, std::string> Values(const CQvPage& page, const std::vector<int>& leftOut) {
  return Snapshot(page, {{ControlKind::Edit, ControlKind::Combo, ControlKind::Check}, false, leftOut});
}

class StPagesOnAController : public MainDialogFixture {
 protected:
  CQuorvelRSetupDlg& StartSt() {
    Controller(DefaultKeyController(7, 105, 1234));
    return StartOnModel(7);
  }
  User On(CQuorvelRSetupDlg& dlg, int id) { return User{Page(dlg, id).GetSafeHwnd()}; }
};

TEST_F(StPagesOnAController, EveryControlEditedWrittenAndReadBackShowsTheSame) {
  CQuorvelRSetupDlg& dlg = StartSt();
  const QVDRV_Profile_t before = ControllerProfile();
  {
    const User u = On(dlg, 215);
    const int state[8] = {1284, 1285, 1286, 1135, 1139, 1143, 1147, 1151};
    const int function[8] = {1287, 1288, 1289, 1136, 1140, 1144, 1148, 1152};
    const int period[8] = {1290, 1291, 1292, 1137, 1141, 1145, 1149, 1153};
    const int smoothing[8] = {1293, 1294, 1295, 1138, 1142, 1146, 1150, 1154};
    for (int n = 0; n < 8; ++n) {
      u.Choose(state[n], n % 2);
      u.Choose(function[n], 0);
      u.Choose(period[n], n % 4);
      u.Choose(smoothing[n], 3 - n % 4);
      if (n % 3 == 2) u.Choose(function[n], 1);
    }
    u.Choose(1025, 0);
    u.Choose(1028, 3);
    u.Choose(1035, 2);
  }
  {
    const User u = On(dlg, 222);
    const int mode[8] = {1224, 1223, 1222, 1226, 1227, 1228, 1229, 1231};
    for (int n = 0; n < 8; ++n) u.Choose(mode[n], (n * 3 + 1) % 10);
  }
  {
    const User u = On(dlg, 226);
    const char* numbers[8] = {"79001234567", "", "123", "1234567890123456", "4951112233", "555", "", "88005553535"};
    for (int n = 0; n < 8; ++n) u.Type(1330 + n, numbers[n]);
  }
  {
    namespace rec = resources::recording_page;
    const User u = On(dlg, 216);
    const std::pair<int, const char*> typed[] = {{rec::kSpeedEdit, "39"},     {rec::kCourseEdit, "30"},
                                                 {rec::kDistanceEdit, "500"}, {rec::kPeriodEdit, "120"},
                                                 {rec::kCounterEdit, "7"},    {rec::kAnEdit[0], "100"}};
    for (const auto& [id, text] : typed) u.Type(id, text);
    u.Tick(resources::st_recording_page::kRisingBox[5], true);
    u.Tick(resources::st_recording_page::kFallingBox[7], true);
  }
  // Left out: the phones page's names (1040..1047) live in no layout, nor the
  // input page's alarm boxes, nor the recording page's trigger, AN and panic
  // switches (GSM fields an ST controller is never sent); those are greyed.
  const std::map<int, std::vector<int>> notCarried = {
      {215, {1172, 1173, 1174}},
      {216, {1003, 1004, 1008, 1011, 1012, 1013, 1015, 1016, 1017, 1018, 1022, 1223}},
      {222, {}},
      {226, {1040, 1041, 1042, 1043, 1044, 1045, 1046, 1047}},
  };
  for (int page : {215, 216})
    for (int id : notCarried.at(page))
      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Page(dlg, page).GetSafeHwnd(), id))) << id;
  std::map<int, std::map<int, std::string>> edited;
  for (const auto& [id, leftOut] : notCarried) edited[id] = Values(Page(dlg, id), leftOut);

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));
  const QVDRV_Profile_t held = ControllerProfile();
  const QVDRV_Flags_t f = [&] {
    QVDRV_Flags_t v{};
    ProfileToFlags(v, held);
    return v;
  }();
  const QVDRV_InputCfg_t c = [&] {
    QVDRV_InputCfg_t v{};
    ProfileToInputCfg(v, held);
    return v;
  }();
  // P2-S: the input modes (Flags372), output modes, the input words.
  EXPECT_EQ((std::vector<int>{f.StIn1Mode, f.StIn2Mode, f.StIn3Mode, f.StIn4Mode, f.StIn5Mode, f.StIn6Mode, f.StIn7Mode,
                              f.StIn8Mode}),
            (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ((std::vector<int>{f.StOut1Mode, f.StOut2Mode, f.StOut3Mode, f.StOut4Mode, f.StOut5Mode, f.StOut6Mode,
                              f.StOut7Mode, f.StOut8Mode}),
            (std::vector<int>{1, 4, 7, 0, 3, 6, 9, 2}));
  EXPECT_EQ((std::vector<int>{c.StIn1Counter, c.StIn3Counter, c.StIn4Counter, c.StIn6Counter}),
            (std::vector<int>{0, 1, 0, 1}));
  EXPECT_EQ(c.StIn2Period, 1);
  EXPECT_EQ(c.StIn8Period, 3);
  EXPECT_EQ(c.StIn1Smoothing, 3);
  EXPECT_EQ((std::vector<int>{c.StAn1Average, c.StAn2Average, c.StAn3Average}), (std::vector<int>{3, 0, 1}));
  // P1-S: the phones.
  char number[kPhoneTextRoom] = {};
  BcdToPhone(number, held.StPhones[0]);
  EXPECT_STREQ(number, "79001234567");
  BcdToPhone(number, held.StPhones[3]);
  EXPECT_STREQ(number, "1234567890123456");
  BcdToPhone(number, held.StPhones[1]);
  EXPECT_STREQ(number, "");
  // The alarm options live in Flags292, which no ST layout carries.
  EXPECT_EQ(held.Flags292, before.Flags292);

  dlg.TabHost().LoadPages(DistinctProfile(7003, "10.9.9.9"));
  dlg.OnBnClickedReadProfile();
  for (const auto& [id, leftOut] : notCarried) EXPECT_EQ(Values(Page(dlg, id), leftOut), edited[id]) << id;
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

}  // namespace
}  // namespace qv::test
