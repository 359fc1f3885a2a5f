// The voice, inputs, peripherals, outputs and GSM/GPRS pages in the main
// dialog against an emulated controller: every control edited, written, read
// back and shown again (GSM 5, firmware 104), and what the ST layouts carry
// of them (type 7).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "engine/byte_order.h"
#include "engine/profile_flags.h"
#include "engine/profile_phone.h"
#include "engine/profile_pin.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/all_pages.h"
#include "platform/codepage.h"
#include "platform/value_controls.h"

namespace qv::test {
namespace {

using namespace platform;

// The user's actions on one page, reported as its controls report them.
struct User {
  HWND page;
  void Choose(int id, int index) const { test::Choose(page, id, index); }
  void Click(int id) const { Toggle(page, id); }
  void Radio(int first, int last, int id) const { ChooseRadio(page, first, last, id); }
  void Type(int id, const std::string& text) const { SetDlgItemText(page, id, text); }
  void Slide(int id, int pos) const { test::Slide(page, id, pos); }
};

// Every shown value control of a page.
const Taken kShown{
    {ControlKind::Edit, ControlKind::Combo, ControlKind::Check, ControlKind::Radio, ControlKind::Slider}};

class GsmPagesOnAController : public MainDialogFixture {
 protected:
  CQuorvelRSetupDlg& StartWith(uint8_t type, uint32_t fw) {
    emu::EmulatorConfig config = DefaultKeyController(type, fw, 1234);
    config.hw.gsmInfo |= 1u << 10;  // voice tests allowed
    Controller(config);
    return StartOnModel(type);
  }
  User On(CQuorvelRSetupDlg& dlg, int id) { return User{Page(dlg, id).GetSafeHwnd()}; }

  void EditVoicePage(CQuorvelRSetupDlg& dlg) {
    const User u = On(dlg, 187);
    u.Slide(1124, 6);
    u.Slide(1126, 2);
    u.Slide(1127, 5);
    u.Choose(1112, 3);
    if (IsDlgButtonChecked(u.page, 1130) != BST_CHECKED) u.Click(1130);
    u.Type(1024, "+79001234567");
    u.Click(1128);
  }
  void EditGsmPage(CQuorvelRSetupDlg& dlg) {
    const User u = On(dlg, 207);
    u.Type(1022, "gprs.test.ru");
    u.Type(1023, "юзер");
    u.Type(1024, "пароль1");
    u.Type(1025, "apn2.test");
    u.Type(1026, "u2");
    u.Type(1027, "p2");
    u.Type(1021, "2468");
    u.Type(1028, "13579");
    u.Type(1189, "*102#");
    u.Type(1190, "#баланс");
    u.Type(1019, "45");
    u.Click(1194);
    u.Click(1172);
    if (IsDlgButtonChecked(u.page, 1172) != BST_CHECKED) u.Click(1172);
    u.Choose(1271, 1);
  }
};

TEST_F(GsmPagesOnAController, EveryControlEditedWrittenAndReadBackShowsTheSame) {
  CQuorvelRSetupDlg& dlg = StartWith(5, 104);
  // The voice-tests bit of the controller enables the call button.
  EXPECT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(Page(dlg, 187).GetSafeHwnd(), 1101)); }));
  dlg.TabHost().EnableExtendedControls(true);

  EditVoicePage(dlg);
  {
    const User u = On(dlg, 186);
    u.Choose(1123, 1);
    u.Choose(1124, 1);
    u.Choose(1125, 0);
    u.Choose(1128, 1);
    u.Choose(1129, 2);
    u.Choose(1133, 3);
    u.Choose(1134, 2);
    for (int id : {1334, 1335, 1336}) u.Click(id);
    u.Choose(1025, 0);
    u.Choose(1028, 1);
    u.Choose(1035, 3);
    u.Click(1172);  // USS: IN1 and IN2 count pulses
    u.Click(1173);  // alarm mode
    u.Click(1174);
  }
  {
    const User u = On(dlg, 194);
    u.Radio(1279, 1281, 1279);
    u.Click(1172);
    u.Click(1173);
    u.Radio(1279, 1281, 1281);
    u.Click(1174);
    u.Type(1040, "1A2B3C4D");
    u.Type(1041, "FFFF");
    u.Choose(1224, 1);
    u.Type(1042, "99");
    for (int id : {1176, 1177, 1183, 1179, 1184, 1185, 1186, 1181, 1182}) u.Click(id);
    u.Choose(1225, 1);
    u.Type(1043, "5");
    u.Choose(1223, 2);
    u.Choose(1227, 3);
    u.Choose(1228, 1);
    u.Choose(1230, 4);
    u.Choose(1231, 1);
    u.Choose(1232, 6);
  }
  {
    const User u = On(dlg, 196);
    u.Choose(1224, 8);
    u.Choose(1223, 9);
    u.Choose(1222, 10);
    u.Choose(1201, 1);
    u.Choose(1202, 1);
    u.Choose(1203, 2);
    u.Choose(1207, 2);
    u.Type(1041, "5000");
    u.Choose(1209, 1);
    u.Choose(1210, 5);
    u.Type(1042, "77");
    u.Choose(1212, 0);
    u.Choose(1213, 1);
    u.Type(1043, "2.0");
    u.Choose(1215, 2);
    u.Choose(1214, 2);
    u.Type(1044, "1.5");
    u.Choose(1216, 0);
    u.Choose(1217, 2);
    u.Type(1045, "0.5");
    u.Choose(1218, 1);
    u.Choose(1219, 1);
    u.Choose(1220, 1);
    u.Choose(1221, 0);
  }
  EditGsmPage(dlg);

  std::map<int, std::map<int, std::string>> edited;
  for (int id : {187, 186, 194, 196, 207}) edited[id] = Snapshot(Page(dlg, id), kShown);
  EXPECT_EQ(edited[187].size(), 7u);
  EXPECT_EQ(edited[186].size(), 21u);
  EXPECT_EQ(edited[194].size(), 28u);
  EXPECT_EQ(edited[196].size(), 24u);  // each input row hides its discrete combo or its edit
  EXPECT_EQ(edited[207].size(), 14u);

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));
  const QVDRV_Profile_t held = ControllerProfile();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, held);
  char number[kPhoneTextRoom] = {};
  BcdToPhone(number, held.VoicePhone);
  EXPECT_STREQ(number, "79001234567");
  EXPECT_EQ(held.VoicePhoneIntl, 1);
  EXPECT_EQ(held.SpeakerLevel, 6);
  EXPECT_EQ(held.EchoMode, 3);
  EXPECT_EQ(flags.VoiceCallOnIn3, 1);
  EXPECT_EQ(flags.GuardMode, 1);
  EXPECT_EQ(flags.RfidReader, 2);
  EXPECT_EQ(held.IButtonKey1, 0x1A2B3C4Du);
  EXPECT_EQ(flags.Cam1Period, 99);
  EXPECT_EQ(flags.MeterPeriod, 4);
  EXPECT_EQ(flags.InCondValue2, 5000);
  EXPECT_EQ(flags.AnCondLevel1, 203);
  EXPECT_EQ(flags.Out3Mode, 10);
  EXPECT_STREQ(held.Apn1, "gprs.test.ru");
  EXPECT_EQ(Cp1251ToUtf8(held.Login1), "юзер");
  EXPECT_EQ(held.Pin2, 0x13579FFFu);
  EXPECT_EQ(held.GprsSession, 90);
  EXPECT_EQ(Cp1251ToUtf8(held.BalanceText2), "#баланс");
  EXPECT_EQ(flags.SimChoice, 1);
  EXPECT_EQ(flags.DualSim, 1);

  // Another profile in the pages, then the controller's read back.
  dlg.TabHost().LoadPages(DistinctProfile(7003, "10.9.9.9"));
  dlg.OnBnClickedReadProfile();
  for (int id : {187, 186, 194, 196, 207}) EXPECT_EQ(Snapshot(Page(dlg, id), kShown), edited[id]) << id;
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(GsmPagesOnAController, TheStLayoutsCarryTheSimTextsTheLevelsAndTheKeysOnly) {
  CQuorvelRSetupDlg& dlg = StartWith(7, 105);
  const QVDRV_Profile_t before = ControllerProfile();
  EditVoicePage(dlg);
  EditGsmPage(dlg);
  {
    const User u = On(dlg, 194);
    u.Type(1040, "CAFE0001");
    u.Type(1041, "12");
    u.Type(1042, "33");
    u.Choose(1230, 5);
  }
  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));

  // Profile part 1 of the ST layout, field by field: 0 (32) Apn1, 32 (18)
  // Login1, 50 (18) Password1, 68 (32) Apn2, 100 (18) Login2, 118 (18)
  // Password2, 160 (4) Pin1, 164 (4) Pin2, 168 (4) settings word, 176 (2)
  // GprsSession, 242 (8) BalanceText1, 250 (8) BalanceText2.
  const std::vector<uint8_t> part1 = WrittenPart(1);
  ASSERT_EQ(part1.size(), 258u);
  const auto text = [&](size_t at, size_t n) {
    return std::string(reinterpret_cast<const char*>(part1.data() + at),
                       strnlen(reinterpret_cast<const char*>(part1.data() + at), n));
  };
  EXPECT_EQ(text(0, 32), "gprs.test.ru");
  EXPECT_EQ(Cp1251ToUtf8(text(32, 18)), "юзер");
  EXPECT_EQ(Cp1251ToUtf8(text(50, 18)), "пароль1");
  EXPECT_EQ(text(68, 32), "apn2.test");
  EXPECT_EQ(text(100, 18), "u2");
  EXPECT_EQ(text(118, 18), "p2");
  EXPECT_EQ(GetBe32(part1.data() + 160), 0x2468FFFFu);
  EXPECT_EQ(GetBe32(part1.data() + 164), 0x13579FFFu);
  const uint32_t cfg = GetBe32(part1.data() + 168);
  EXPECT_EQ(cfg & 1, 1u);        // the '+' of the voice number
  EXPECT_EQ(cfg >> 6 & 7, 2u);   // microphone
  EXPECT_EQ(cfg >> 9 & 7, 6u);   // speaker
  EXPECT_EQ(cfg >> 12 & 7, 5u);  // echo attenuation
  EXPECT_EQ(GetBe16(part1.data() + 176), 90);
  EXPECT_EQ(text(242, 8), "*102#");
  EXPECT_EQ(Cp1251ToUtf8(text(250, 8)), "#баланс");
  // Profile part 2: 84 (4) IButtonKey1, 88 (4) IButtonKey2.
  const std::vector<uint8_t> part2 = WrittenPart(2);
  ASSERT_EQ(part2.size(), 588u);
  EXPECT_EQ(GetBe32(part2.data() + 84), 0xCAFE0001u);
  EXPECT_EQ(GetBe32(part2.data() + 88), 0x12u);

  // The voice number, the call on an input, keep-alive, dual SIM, the SIM
  // choice, the camera and the meter never reach an ST controller.
  const QVDRV_Profile_t held = ControllerProfile();
  EXPECT_EQ(std::memcmp(&held.VoicePhone, &before.VoicePhone, sizeof held.VoicePhone), 0);
  EXPECT_EQ(held.Flags288, before.Flags288);
  EXPECT_EQ(held.Flags292, before.Flags292);
  EXPECT_EQ(held.Flags356, before.Flags356);
  EXPECT_EQ(held.Flags360, before.Flags360);
  EXPECT_EQ(held.IButtonKey1, 0xCAFE0001u);
  EXPECT_EQ(held.GprsSession, 90);
}

}  // namespace
}  // namespace qv::test
