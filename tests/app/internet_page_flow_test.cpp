// The internet page in the main dialog against an emulated controller:
// providers from provider.ini chosen for both servers and a report box
// changed, written, read back and shown again (GSM 5 firmware 104, GSM 3).
#include <gtest/gtest.h>

#include <string>

#include "app/tab_host.h"
#include "engine/profile_rpt_fields.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/internet_page.h"
#include "platform/tab.h"
#include "resources/internet_page_dialog.h"
#include "resources/sms_pages.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace resources::internet_page;

const char kProviders[] =
    "[PROVIDER=Alpha]\r\nIP=10.0.0.1\r\nPORT=20200\r\n"
    "[PROVIDER=Beta]\r\nIP=gps.example.org\r\nPORT=20300\r\n"
    "[PROVIDER=Gamma]\r\nIP=10.2.3.4\r\nPORT=20400\r\n";
constexpr int kBeta = 3, kGamma = 4;

struct Shown {
  int main, aux;
  std::string drovik, wialon;
  bool operator==(const Shown&) const = default;
};

class InternetPageOnAController : public MainDialogFixture, public ::testing::WithParamInterface<int> {
 protected:
  void SendClick(HWND page, int id) { SendMessage(page, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  static Shown ShownOn(HWND page) {
    return {ComboGetCurSel(page, kMainKindCombo), ComboGetCurSel(page, kAuxKindCombo),
            GetDlgItemText(page, kDrovikSizeText), GetDlgItemText(page, kWialonSizeText)};
  }
};

TEST_P(InternetPageOnAController, ChosenProvidersAndAReportBoxSurviveWriteAndRead) {
  const uint8_t type = static_cast<uint8_t>(GetParam());
  WriteAll(folder_ / "provider.ini", kProviders);
  Controller(DefaultKeyController(type, 104, 1234));
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind{type}; }));
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  CQvPage* page = &Page(dlg, CQV3Tab3_Internet::kDialogId);
  ASSERT_NE(page, nullptr);
  const HWND h = page->GetSafeHwnd();
  QVDRV_Profile_t before{};
  port_->With([&](emu::ControllerEmulator& e) { before = e.DecodedProfile(); });

  Choose(h, kMainKindCombo, kBeta);
  if (IsDlgButtonChecked(h, kAuxOnCheck) != BST_CHECKED) {
    CheckDlgButton(h, kAuxOnCheck, BST_CHECKED);
    SendClick(h, kAuxOnCheck);
  }
  Choose(h, kAuxKindCombo, kGamma);
  const bool canHoursSent = IsDlgButtonChecked(h, kCanHoursBox) == BST_CHECKED;
  SendClick(h, kCanHoursBox);  // the page toggles it
  ASSERT_NE(IsDlgButtonChecked(h, kCanHoursBox) == BST_CHECKED, canHoursSent);
  const Shown edited = ShownOn(h);

  dlg.OnBnClickedWriteProfile();
  ASSERT_TRUE(SawBox(kWriteOk));
  QVDRV_Profile_t held{};
  port_->With([&](emu::ControllerEmulator& e) { held = e.DecodedProfile(); });
  // Type 3 layouts carry no auxiliary server address: the controller keeps its own.
  const bool carriesAux = type != 3;
  if (!carriesAux) {
    EXPECT_EQ(held.AuxServerIp, before.AuxServerIp);
    EXPECT_EQ(held.AuxServerPort, before.AuxServerPort);
    held.AuxServerIp = 0x0A020304u;
    held.AuxServerPort = 20400;
  }
  EXPECT_STREQ(held.ServerText, "gps.example.org");
  EXPECT_EQ(held.ServerPort, 20300);
  EXPECT_EQ(held.MainProtocol, 1);
  EXPECT_EQ(held.AuxServerIp, 0x0A020304u);
  EXPECT_EQ(held.AuxServerPort, 20400);
  EXPECT_EQ(held.AuxProtocol, 1);
  QVDRV_RptFields_t rpt{};
  ProfileToRptFields(rpt, held);
  EXPECT_EQ(rpt.NoCanHours, canHoursSent ? 1 : 0);

  // Another profile in the pages, then the controller's read back.
  dlg.TabHost().LoadPages(DistinctProfile(7003, "10.9.9.9"));
  EXPECT_NE(ComboGetCurSel(h, kMainKindCombo), kBeta);
  dlg.OnBnClickedReadProfile();
  Shown read = ShownOn(h);
  if (!carriesAux) {
    EXPECT_EQ(read.aux, 1);  // the controller's own address matches no provider
    read.aux = kGamma;
  }
  EXPECT_EQ(read, edited);
  EXPECT_EQ(edited.main, kBeta);
  EXPECT_EQ(edited.aux, kGamma);
}

TEST_F(InternetPageOnAController, TheAn1NoticeFollowsTheUsersChoiceAtOnce) {
  Controller(DefaultKeyController(5, 104, 1234));
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind::kGsm5; }));
  const HWND h = PageWindow(dlg, CQV3Tab3_Internet::kDialogId);
  const HWND inputs = PageWindow(dlg, 186);
  constexpr int kAn1Notice = 1192;
  if (IsDlgButtonChecked(h, kState1Box) != BST_CHECKED) SendClick(h, kState1Box);
  Choose(h, kAn1SourceCombo, 1);
  EXPECT_TRUE(HasVisibleStyle(GetDlgItem(inputs, kAn1Notice)));
  Choose(h, kAn1SourceCombo, 0);
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(inputs, kAn1Notice)));
  Choose(h, kAn1SourceCombo, 1);
  SendClick(h, kState1Box);  // unchecked by the page
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(inputs, kAn1Notice)));
}

INSTANTIATE_TEST_SUITE_P(GsmTypes, InternetPageOnAController, ::testing::Values(5, 3));


// After the refusal box the first refusing page in tab order is shown, its
// refused control focused: the internet page's port before the SMS page's
// number, then, the port mended, the number.
TEST_F(InternetPageOnAController, ARefusedWriteShowsTheFirstRefusingPageAndFocusesItsControl) {
  Controller(DefaultKeyController(5, 104, 1234));
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind::kGsm5; }));
  const HWND internet = PageWindow(dlg, CQV3Tab3_Internet::kDialogId);
  const HWND sms = PageWindow(dlg, 188);
  SetDlgItemText(internet, kMainPortEdit, "70000");
  SetDlgItemText(sms, resources::sms_page::kNumberEdit[0], "12");
  ExpectRefusedWrites(dlg, {{4 | 8, 5, internet, kMainPortEdit}, {8, 6, sms, resources::sms_page::kNumberEdit[0]}},
                      [&] { SetDlgItemText(internet, kMainPortEdit, "7000"); });
}

}  // namespace
}  // namespace qv::test
