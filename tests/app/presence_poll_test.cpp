// The presence poll: the link view follows whether the port takes writes,
// GprsFreeze goes out on every return to "present" when the settings ask.
#include "engine/commands.h"
#include "main_dialog_fixture.h"
#include "platform/menu.h"
#include "platform/status_bar.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

class PresencePoll : public MainDialogFixture {
 protected:
  bool SawGprsFreeze() { return (port_->Stats().commandsSeen & CmdBit(GprsFreeze)) != 0; }
};

TEST_F(PresencePoll, UnpluggingTurnsTheLinkViewOffAndPluggingBackTurnsItOn) {
  WriteSettings([](CAppSettings& s) { s.StopGPRSmode = false; });
  EmulatedComPort& controller = Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  EXPECT_FALSE(SawGprsFreeze());  // not asked for

  // From now on every return to "present" sends GprsFreeze.
  CheckDlgButton(Hwnd(), res::kStopGprsCheck, BST_CHECKED);
  SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kStopGprsCheck, BN_CLICKED), 0);
  EXPECT_TRUE(dlg.Settings().StopGPRSmode);

  controller.Unplug();
  ASSERT_TRUE(WaitFor([&] { return !dlg.LinkFlag(); }, 3000));
  EXPECT_FALSE(Enabled(res::kReadProfileButton));
  EXPECT_FALSE(Enabled(res::kWriteProfileButton));
  EXPECT_TRUE(WaitFor([&] { return dlg.StatusBar().GetText(2) == "COM1: Ошибка"; }));
  EXPECT_TRUE(SawBox("Выбранный COM-порт не найден или занят."));

  ASSERT_TRUE(controller.Plug());
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }, 5000));
  EXPECT_TRUE(Enabled(res::kReadProfileButton));
  EXPECT_TRUE(Enabled(res::kWriteProfileButton));
  EXPECT_TRUE(WaitFor([&] { return dlg.StatusBar().GetText(2) == "COM1: ОК"; }));
  EXPECT_TRUE(WaitFor([&] { return SawGprsFreeze(); }));
  EXPECT_TRUE(IsMenuItemEnabled(Hwnd(), res::kCmdFirmwareUpdate));
  EXPECT_TRUE(IsMenuItemEnabled(Hwnd(), res::kCmdFuelCalibration));
}

TEST_F(PresencePoll, ASilentControllerOnAWorkingPortCountsAsPresent) {
  emu::EmulatorConfig config = DefaultKeyController();
  config.faults.silence = true;
  Controller(config);
  ScopedModalHook hook([](CDialog& d) {
    if (d.Template().id == res::kStartDialog) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  });
  CQuorvelRSetupDlg& dlg = Start();
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  EXPECT_TRUE(Enabled(res::kWriteProfileButton));
  EXPECT_EQ(dlg.StatusBar().GetText(0), "");  // nobody identified
}

TEST_F(PresencePoll, TheHandOverStopsThePollAndStartsItAgain) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  dlg.StopPresencePoll();
  EXPECT_FALSE(dlg.PollRunning());
  const uint64_t frames = static_cast<uint64_t>(port_->Stats().commandFrames);
  Sleep(1000);  // more than one poll period: nothing is exchanged meanwhile
  EXPECT_EQ(static_cast<uint64_t>(port_->Stats().commandFrames), frames);
  dlg.StartPresencePoll();
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  EXPECT_TRUE(WaitFor([&] { return static_cast<uint64_t>(port_->Stats().commandFrames) > frames; }));
}

TEST_F(PresencePoll, ARightClickOnTheLinkPartClosesThePort) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  const RECT bar = GetWindowRect(dlg.StatusBar().GetSafeHwnd());
  const int y = bar.top + 2;
  // A click on the identification part does nothing.
  SendMessage(Hwnd(), WM_CONTEXTMENU, HwndToWParam(dlg.StatusBar().GetSafeHwnd()),
              MAKELPARAM(static_cast<unsigned>(bar.left + 10), static_cast<unsigned>(y)));
  EXPECT_TRUE(dlg.Manager()->IsPortOpen());
  SendMessage(Hwnd(), WM_CONTEXTMENU, HwndToWParam(dlg.StatusBar().GetSafeHwnd()),
              MAKELPARAM(static_cast<unsigned>(bar.left + bar.Width() * 90 / 100), static_cast<unsigned>(y)));
  EXPECT_FALSE(dlg.Manager()->IsPortOpen());
  EXPECT_FALSE(dlg.PollRunning());  // not restarted: the next action does that
  EXPECT_EQ(dlg.StatusBar().GetText(2), "COM1: Ошибка");
}

// A pass hands what it sends the window over in a batch; the start of its
// exchange still shows at once, and its end brings the answer's effects.
TEST_F(PresencePoll, ThePassShowsItsExchangeWhileItRunsAndItsAnswerAfterIt) {
  EmulatedComPort& controller = Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.StatusBar().GetIcon(2) == res::kIconLinkAnswered; }));
  // While the controller keeps still, the next pass's exchange is under way.
  controller.With([&](emu::ControllerEmulator&) {
    EXPECT_TRUE(WaitFor([&] { return dlg.StatusBar().GetIcon(2) == res::kIconLinkIdle; }, 3000));
  });
  EXPECT_TRUE(WaitFor([&] { return dlg.StatusBar().GetIcon(2) == res::kIconLinkAnswered; }));
  EXPECT_TRUE(WaitFor([&] { return dlg.StatusBar().GetText(0).rfind("Контроллер", 0) == 0; }));
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));  // set by the pass after its GPRS freeze
}

}  // namespace
}  // namespace qv::test
