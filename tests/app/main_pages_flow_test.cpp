// The "Общие" pages inside the tab host and the main dialog: unchanged
// round trips per model kind, a refused PIN through SavePages, and the
// page's edits, id, password and pre-sale file against an emulated controller.
#include <gtest/gtest.h>
#include <QAbstractButton>

#include <cstring>
#include <random>

#include "app/tab_host.h"
#include "common/profile_file.h"
#include "engine/profile_flags.h"
#include "engine/profile_pin.h"
#include "main_dialog_fixture.h"
#include "page_actions.h"
#include "pages/all_pages.h"
#include "pages/gsm_main_page.h"
#include "pages/oldest_main_page.h"
#include "pages/page_factory.h"
#include "pages_in_host_fixture.h"
#include "platform/dialog.h"
#include "platform/shell.h"
#include "platform/window_registry.h"
#include "resources/identity_dialogs.h"
#include "resources/main_pages.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Tests the main pages at two levels. In a bare tab host, profiles of pseudo-random bytes are
// loaded into the pages and saved again, which shows any byte a page loses or changes. In the
// whole dialog, clicks on a page must travel through the modified flag and the write command into
// the emulated controller, and a read must bring the controller's values back to the page. The id,
// password and pre-sale commands are driven through their dialogs by hooks or queued answers that
// have to exist before the button is clicked.
QVDRV_Profile_t SeededProfile(uint32_t seed) {
  QVDRV_Profile_t p;
  // mt19937 gives the same sequence for a seed on every platform, so a failing seed can be run
  // again.
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(random());
  // The PIN is kept as one decimal digit per four bits, and random bits can exceed 9, so a valid
  // PIN replaces them; otherwise the page could not give it back unchanged.
  EXPECT_TRUE(SetPin1(p, "4321"));
  return p;
}

QVDRV_Flags_t FlagsOf(const QVDRV_Profile_t& p) {
  QVDRV_Flags_t flags;
  ProfileToFlags(flags, p);
  return flags;
}

// What an unchanged save gives back: battery 2 saved as 0, and the
// ExtFlags fields in both places.
QVDRV_Profile_t Normalised(QVDRV_Profile_t p) {
  QVDRV_Flags_t flags = FlagsOf(p);
  if (flags.BatteryCharge == 2) flags.BatteryCharge = 0;
  // Needed even when the battery value was not 2: random bytes can hold two differing copies of an
  // ExtFlags field, and writing the flags back makes them agree.
  FlagsToProfile(flags, p);
  return p;
}

// The tab host with the program's main pages real on a bare main dialog.
class MainPagesInTheHost : public SomePagesInTheHost {
 protected:
  MainPagesInTheHost()
      : SomePagesInTheHost(9601, {CTab1_Main::kDialogId, CQV3Tab1_Main::kDialogId, CQVWifiTab1_Main::kDialogId}) {}
};

TEST_F(MainPagesInTheHost, AnUnchangedSaveGivesEveryByteBackForKinds0To7) {
  for (int kind : {0, 5, 6, 7}) {
    for (uint32_t seed : {21u, 22u, 23u}) {
      // Names the failing pair in one number: kind 5 with seed 22 gives 522.
      SCOPED_TRACE(kind * 100 + seed);
      const QVDRV_Profile_t in = SeededProfile(seed);
      // The expected result is the normalised profile, not the input itself, because a save is
      // allowed those two changes.
      ExpectUnchangedSave(kind, in, Normalised(in));
    }
  }
}

TEST_F(MainPagesInTheHost, ANineDigitPinRefusesTheOldestMainPageAndLeavesItsFlags) {
  host_->SetModel(ModelKind::kOldest, 0);
  const QVDRV_Profile_t in = SeededProfile(24);
  EXPECT_TRUE(host_->LoadPages(in));
  CQvPage* page = host_->PageOf(CTab1_Main::kDialogId);
  ASSERT_NE(page, nullptr);
  page->SetDlgItemText(res::kPinEdit, "123456789");  // from code: the edit takes 8 when typed
  // Both edits are made before the refused save, so there are pending flag changes that a partial
  // save would let through.
  ClickButton(page->GetSafeHwnd(), res::kFreezeWhenStillCheck);
  ClickButton(page->GetSafeHwnd(), res::kNavGpsRadio);
  QVDRV_Profile_t out = in;
  EXPECT_EQ(host_->SavePages(out), page_error::kMain);
  // Compares the whole profile: a page that refuses its PIN must not have stored its other fields
  // already.
  EXPECT_EQ(Bytes(out), Bytes(in));

  page->SetDlgItemText(res::kPinEdit, "12345678");
  EXPECT_EQ(host_->SavePages(out), 0);
  // Each digit fills four bits, so the text "12345678" becomes 0x12345678 and eight digits fill
  // all 32 bits. A ninth has no room.
  EXPECT_EQ(out.Pin1, 0x12345678u);
  // The two clicks were kept on the page through the refusal, so this save stores them without
  // repeating them.
  EXPECT_NE(FlagsOf(out).FreezeWhenStill, FlagsOf(in).FreezeWhenStill);
  EXPECT_EQ(FlagsOf(out).NavSystem, 1);
}

TEST_F(MainPagesInTheHost, TheHostReadsTheIdOfTheKindsMainPage) {
  // Set once, before any model is chosen: the host must hand the id on to the main page of each
  // kind it switches to.
  host_->SetControllerId(4321);
  for (int kind : {0, 5, 6, 7}) {
    host_->SetModel(ModelKind{kind}, 0);
    int id = 0;
    EXPECT_TRUE(host_->GetControllerId(id));
    EXPECT_EQ(id, 4321) << kind;
  }
}

// The main dialog against an emulated controller of type 0, 5 or 6.
class MainPagesOnAController : public MainDialogFixture, public ::testing::WithParamInterface<int> {
 protected:
  int Type() const { return GetParam(); }
  // Used both for the emulator and, through it, for what the dialog identifies. A type without a
  // case of its own gets 104 here and the CQV3Tab1_Main page in MainPage(), so check both when
  // adding a parameter.
  uint32_t Firmware() const { return Type() == 0 ? 100 : Type() == 6 ? 101 : 104; }
  CQuorvelRSetupDlg& StartWithController() {
    Controller(DefaultKeyController(static_cast<uint8_t>(Type()), Firmware(), 1234));
    return StartOnModel(Type());
  }
  HWND MainPage(CQuorvelRSetupDlg& dlg) {
    const int id = Type() == 0   ? CTab1_Main::kDialogId
                   : Type() == 6 ? CQVWifiTab1_Main::kDialogId
                                 : CQV3Tab1_Main::kDialogId;
    return PageWindow(dlg, id);
  }
  bool Checked(HWND page, int id) const { return IsDlgButtonChecked(page, id) == BST_CHECKED; }
};

TEST_P(MainPagesOnAController, TheFreezeAndTheNavigationSystemAreWrittenAndReadBack) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND page = MainPage(dlg);
  const bool freeze = Checked(page, res::kFreezeWhenStillCheck);
  // Picks a system that is not the current one, so the click is a real change: GPS if GLONASS is
  // checked, otherwise GLONASS.
  const int nav = Checked(page, res::kNavGlonassRadio) ? res::kNavGpsRadio : res::kNavGlonassRadio;
  ClickButton(page, res::kFreezeWhenStillCheck);
  ClickButton(page, nav);
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  // Taken from the emulator rather than from the dialog, so it shows what arrived over the port.
  // NavSystem is 2 for GLONASS and 1 for GPS.
  const QVDRV_Flags_t written = FlagsOf(ControllerProfile());
  EXPECT_EQ(written.FreezeWhenStill != 0, !freeze);
  EXPECT_EQ(written.NavSystem, nav == res::kNavGlonassRadio ? 2 : 1);

  // Other choices on the page, then the controller's own back.
  ClickButton(page, res::kFreezeWhenStillCheck);
  // The third choice differs from the one written, so the read has to move the radio buttons back
  // and cannot pass by leaving them alone.
  ClickButton(page, res::kNavGlonassGpsRadio);
  dlg.OnBnClickedReadProfile();
  EXPECT_EQ(Checked(page, res::kFreezeWhenStillCheck), !freeze);
  EXPECT_TRUE(Checked(page, nav));
  EXPECT_FALSE(Checked(page, res::kNavGlonassGpsRadio));
  EXPECT_EQ(dlg.ModifiedFlag(), 0);
}

// Answers the id dialog with text.
ModalHook IdDialog(const std::string& text) {
  // The text is captured by value, since the hook is called after this function has returned.
  return [text](CDialog& d) {
    if (d.Template().id != res::kChangeIdDialog) return;
    SetDlgItemText(d.GetSafeHwnd(), res::kNewIdEdit, text);
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  };
}

TEST_P(MainPagesOnAController, TheIdChangesOnTheControllerAndAFailedChangeShowsTheOldId) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND page = MainPage(dlg);
  EXPECT_EQ(GetDlgItemText(page, res::kIdEdit), "1234");
  // The page can be shown before its button is enabled, and a click on a disabled button would
  // open no dialog.
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, res::kChangeIdButton)); }));
  {
    // The block ends the hook's life before the next one is installed, so each id is typed by its
    // own hook.
    ScopedModalHook hook(IdDialog("77"));
    ClickButton(page, res::kChangeIdButton);
  }
  // The new id must reach three places: the controller, the connection manager and the page's
  // edit.
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Id(), 77u); });
  EXPECT_EQ(dlg.Manager()->currentDeviceId.load(), 77);
  EXPECT_EQ(GetDlgItemText(page, res::kIdEdit), "77");

  port_->With([](emu::ControllerEmulator& e) {
    emu::Faults f;
    f.silence = true;
    e.SetFaults(f);
  });
  {
    ScopedModalHook hook(IdDialog("99"));
    ClickButton(page, res::kChangeIdButton);
  }
  // The silent controller never confirmed 99, so the last confirmed id, 77, stays in the manager
  // and on the page.
  EXPECT_EQ(dlg.Manager()->currentDeviceId.load(), 77);
  EXPECT_EQ(GetDlgItemText(page, res::kIdEdit), "77");
}

TEST_P(MainPagesOnAController, APasswordSetOnThePageReachesTheController) {
  CQuorvelRSetupDlg& dlg = StartWithController();
  const HWND page = MainPage(dlg);
  ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(page, res::kPasswordButton)); }));
  {
    ScopedModalHook hook([](CDialog& d) {
      if (d.Template().id != res::kPassChangeDialog) return;
      SetDlgItemText(d.GetSafeHwnd(), res::kNewPasswordEdit, "newkey");
      SetDlgItemText(d.GetSafeHwnd(), res::kConfirmPasswordEdit, "newkey");
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    ClickButton(page, res::kPasswordButton);
  }
  // The controller's key is 16 characters long: the six of "newkey" are filled up with ten '7's.
  // The manager keeps the password as typed, without the filling.
  port_->With(
      [](emu::ControllerEmulator& e) { EXPECT_EQ(std::string(e.Key().data(), e.Key().size()), "newkey7777777777"); });
  EXPECT_EQ(dlg.Manager()->GetUserKey(), "newkey");
  EXPECT_TRUE(dlg.PasswordProtected());
  EXPECT_EQ(GetDlgItemText(page, res::kPasswordStateText), "Доступ к контроллеру защищен паролем");
  EXPECT_EQ(GetDlgItemText(page, res::kPasswordButton), "Изменить (удалить) пароль");
}

INSTANTIATE_TEST_SUITE_P(OfTypes0And5, MainPagesOnAController, ::testing::Values(0, 5));
// With both suites each TEST_P above runs for types 0, 5 and 6, nine runs in all.
INSTANTIATE_TEST_SUITE_P(OfTheWifiType, MainPagesOnAController, ::testing::Values(6));

class PresaleOnTheMainPage : public MainDialogFixture {};

TEST_F(PresaleOnTheMainPage, TheChosenFileIsWhatThePresaleButtonWrites) {
  // Port 4444 differs from the 7001 profile Controller() loads, so the final comparison cannot
  // pass without a write.
  const QVDRV_Profile_t presale = DistinctProfile(4444, "10.4.4.4");
  ASSERT_TRUE(WriteProfileFile(folder_ / "presale.qvp", presale));
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  EXPECT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind::kGsm5; }));
  const HWND page = PageWindow(dlg, CQV3Tab1_Main::kDialogId);
  dlg.TabHost().ShowExtendedControls(SW_SHOW);
  {
    // The answer for the file dialog is queued before the click, which would otherwise have no
    // file to choose.
    ScopedShellAnswers answers({folder_ / "presale.qvp"});
    ClickButton(page, res::kPresaleFileButton);
  }
  EXPECT_EQ(GetDlgItemText(page, res::kPresalePathEdit), folder_ / "presale.qvp");
  // A later write of the main dialog's own settings keeps the choice.
  CheckDlgButton(Hwnd(), res::kStopGprsCheck, BST_UNCHECKED);
  // Setting a check box from code sends no notification, so the click command is sent by hand to
  // make the dialog handle the change.
  SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kStopGprsCheck, BN_CLICKED), 0);

  ClickButton(page, res::kPresaleButton);
  EXPECT_TRUE(SawBox("Предпродажная подготовка выполнена успешно!"));
  std::vector<uint8_t> wire;
  port_->With([&](emu::ControllerEmulator& e) { wire = HeldWire(e); });
  EXPECT_EQ(wire, WireParts(presale, 5, 104));
}

}  // namespace
}  // namespace qv::test
