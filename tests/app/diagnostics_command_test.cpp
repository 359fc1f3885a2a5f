// Ctrl+D on a GSM controller: the diagnostics dialog follows the emulated
// controller and its Close hands the link back to the presence poll.
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "platform/hot_keys.h"
#include "resources/diagnostics_ids.h"
#include "resources/tool_dialogs.h"

namespace qv::test {
namespace {

using namespace platform;

class DiagnosticsCommand : public MainDialogFixture {};

TEST_F(DiagnosticsCommand, CtrlDShowsTheLiveControllerAndCloseResumesThePoll) {
  Controller(DefaultKeyController(5, 104));
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  port_->With([](emu::ControllerEmulator& e) { e.Hw().stateBytes[3] = 95; });
  // Stays false if the hook never runs, so a dialog that fails to open fails the test too.
  bool live = false;
  {
    // Must be in place before the hotkey is sent: the modal dialog runs inside that SendMessage,
    // and these checks see the state while it is open.
    ScopedModalHook hook([&](CDialog& d) {
      EXPECT_EQ(d.Template().id, resources::kGsmDiagnosticsDialog);
      const HWND h = d.GetSafeHwnd();
      live = WaitFor([&] {
        return GetWindowText(h) == "Контроллер \"Quorvel\", ID=1234. Диагностика." &&
               GetDlgItemText(h, resources::diag::kSupplyText) == "12.06 В";
      });
      EXPECT_TRUE(dlg.Busy());
      EXPECT_FALSE(dlg.PollRunning());
      // Ends the modal loop, which lets the SendMessage of the hotkey below return.
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);  // Esc
    });
    // GlobalAddAtom returns the same atom for a name already added, so the string alone identifies
    // the hotkey.
    SendMessage(Hwnd(), WM_HOTKEY, GlobalAddAtom("Ctrl-D"), 0);
  }
  EXPECT_TRUE(live);
  EXPECT_FALSE(dlg.Busy());
  // Waited for, as the poll may resume slightly after the dialog has closed.
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
