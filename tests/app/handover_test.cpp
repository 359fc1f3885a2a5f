// The hand-over between the presence poll and the dialog's actions: no
// action meets the start-up exchange, and a controller switch announced by
// the server's list during an action waits until the action has ended.
#include "main_dialog_fixture.h"
#include "platform/dialog.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

class HandOver : public MainDialogFixture {
 protected:
  void SetControllerProfile(const QVDRV_Profile_t& p) {
    port_->With([&](emu::ControllerEmulator& e) { e.LoadProfile(p); });
  }
  bool WorkingIs(const QVDRV_Profile_t& p) const {
    return WireParts(dialog_->WorkingProfile(), 5, 104) == WireParts(p, 5, 104);
  }
  uint64_t Frames() { return static_cast<uint64_t>(port_->Stats().commandFrames); }
  // The hand-over is balanced again: a stop waits for the poll and ends.
  void ExpectBalancedHandOver() {
    dialog_->StopPresencePoll();
    EXPECT_FALSE(dialog_->PollRunning());
    dialog_->StartPresencePoll();
    EXPECT_TRUE(WaitFor([&] { return dialog_->PollRunning(); }));
  }
};

TEST_F(HandOver, AReadDuringTheStartUpWaitsForItsExchangeAndItsDialog) {
  EmulatedComPort& controller = Controller(DefaultKeyController(), false);
  int startDialogs = 0;
  ScopedModalHook hook([&](CDialog& d) {
    if (d.Template().id != res::kStartDialog) return;
    ++startDialogs;
    controller.Plug();  // the probe finds it
  });
  dialog_ = std::make_unique<CQuorvelRSetupDlg>();
  ASSERT_TRUE(dialog_->Create());
  CQuorvelRSetupDlg& dlg = *dialog_;
  // The start-up worker needs the window thread for its dialog: it is not
  // done yet, and nothing that exchanges is offered meanwhile.
  ASSERT_FALSE(dlg.StartupDone());
  EXPECT_FALSE(Enabled(res::kReadProfileButton));
  EXPECT_FALSE(Enabled(res::kWriteProfileButton));
  EXPECT_FALSE(dlg.LinkFlag());

  const QVDRV_Profile_t later = DistinctProfile(7003, "10.3.3.3");
  controller.With([&](emu::ControllerEmulator& e) { e.LoadProfile(later); });
  dlg.OnBnClickedReadProfile();  // Ctrl+R takes the same way
  EXPECT_TRUE(dlg.StartupDone());
  EXPECT_EQ(startDialogs, 1);
  EXPECT_TRUE(WorkingIs(later));
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_FALSE(SawBox("Контроллер не отвечает."));
  EXPECT_EQ(port_->Stats().undecryptable, 0);
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  ExpectBalancedHandOver();
}

TEST_F(HandOver, AControllerSwitchDuringAnActionRunsAfterIt) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // Handled inside the action's own wait for the poll.
  PostMessage(Hwnd(), WM_QV_LINK_STATUS, 2, 1);
  dlg.OnBnClickedReadProfile();
  EXPECT_TRUE(WorkingIs(DistinctProfile(7001, "10.1.2.3")));

  // The switch reads the controller once the action has ended.
  const QVDRV_Profile_t later = DistinctProfile(7004, "10.4.4.4");
  SetControllerProfile(later);
  EXPECT_TRUE(WaitFor([&] { return WorkingIs(later); }));
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  ExpectBalancedHandOver();
}

TEST_F(HandOver, AControllerSwitchWhileThePollIsHandedOverWaitsForItsReturn) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  dlg.StopPresencePoll();  // as a tool dialog holds it
  const uint64_t frames = Frames();
  const QVDRV_Profile_t later = DistinctProfile(7005, "10.5.5.5");
  SetControllerProfile(later);
  SendMessage(Hwnd(), WM_QV_LINK_STATUS, 2, -1);
  Sleep(1000);  // more than a poll period
  EXPECT_EQ(Frames(), frames);
  EXPECT_FALSE(dlg.PollRunning());
  EXPECT_FALSE(WorkingIs(later));

  dlg.StartPresencePoll();
  EXPECT_TRUE(WaitFor([&] { return WorkingIs(later); }));
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  ExpectBalancedHandOver();
}

TEST_F(HandOver, NestedHandOversRestartThePollOnlyAtTheOutermostEnd) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  dlg.StopPresencePoll();
  dlg.StopPresencePoll();
  dlg.StartPresencePoll();
  Sleep(kPollPeriodMs + 200);
  EXPECT_FALSE(dlg.PollRunning());
  dlg.StartPresencePoll();
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

}  // namespace
}  // namespace qv::test
