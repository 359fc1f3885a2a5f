// What the three newer models' diagnostics dialogs (192, 213, 223) share, one
// table over them: the read cycle on an emulated controller, Close, a silent
// controller, a port that vanishes, and the way through the fake relay server
// (192 reads once on opening; 213 and 223 read only per "Обновить" and leave
// the button enabled meanwhile).
#include <functional>
#include <memory>
#include <string>

#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/wifi_diagnostics_dialog.h"
#include "link/serial_port.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "server_dialog_fixture.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

struct NewerDialog {
  const char* name;
  uint8_t devType;
  uint32_t fw;
  std::function<std::unique_ptr<CQV3TestDlg>(QVDRVManager*)> make;
  bool readsOnOpening;  // through the server, before any "Обновить"
};

const NewerDialog kDialogs[] = {
    {"192", 5, 104, [](QVDRVManager* m) { return std::make_unique<CQV3TestDlg>(m, false, 5, false); }, true},
    {"213", 6, 108, [](QVDRVManager* m) { return std::make_unique<CQVWifiTestDlg>(m, false, 5, false); }, false},
    {"223", 7, 104, [](QVDRVManager* m) { return std::make_unique<CQVSTTestDlg>(m, false, 5, false); }, false},
};

void Click(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

class NewerDialogs : public GsmDialogTest {
 protected:
  // A fresh controller of the dialog's model, a manager on it and the dialog
  // (not yet open).
  std::unique_ptr<CQV3TestDlg> Start(const NewerDialog& d, bool silent = false) {
    dialog_.reset();
    manager_.reset();
    port_.reset();
    boxesBefore_ = boxes_.Texts().size();
    emu::EmulatorConfig config = DefaultKeyController(d.devType, d.fw);
    config.faults.silence = silent;
    Controller(config);
    Manager();
    return d.make(manager_.get());
  }
  // No message box since Start.
  bool NoNewBoxes() const { return boxes_.Texts().size() == boxesBefore_; }

  // Bytes the controller received since the call, whatever it made of them.
  bool WaitForMoreBytes() {
    const uint64_t before = port_->BytesIn();
    return WaitFor([&] { return port_->BytesIn() > before; });
  }

  size_t boxesBefore_ = 0;
};

TEST_F(NewerDialogs, EachCyclesReadingTheControllerAndCloseEndsItsWorkerWithResultOne) {
  for (const NewerDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    std::unique_ptr<CQV3TestDlg> dialog = Start(d);
    bool cycled = false;
    {
      ScopedModalHook hook([&](CDialog& opened) {
        const HWND h = opened.GetSafeHwnd();
        ControlReader read(h);
        ASSERT_TRUE(WaitFor([&] { return ShowsStatus(read); }));
        ASSERT_TRUE(WaitForFrames(1));  // the next cycle's read
        cycled = ShowsStatus(read);
        Click(h, IDOK);
      });
      EXPECT_EQ(dialog->DoModal(), 1);
    }
    EXPECT_TRUE(cycled);
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_TRUE(NoNewBoxes());
  }
}

TEST_F(NewerDialogs, ASilentControllerLeavesEachInItsNoConnectionStateAndCloseStillEndsIt) {
  for (const NewerDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    std::unique_ptr<CQV3TestDlg> dialog = Start(d, true);
    {
      ScopedModalHook hook([&](CDialog& opened) {
        const HWND h = opened.GetSafeHwnd();
        ControlReader read(h);
        // Two unanswered status reads reach the line.
        ASSERT_TRUE(WaitForMoreBytes());
        ASSERT_TRUE(WaitForMoreBytes());
        EXPECT_EQ(read.Title(), kNoConnectionTitle);
        for (int id : {kResetIn1Button, kBatteryOffButton, kReportsButton, kSdDetailsButton, kResetTrafficButton}) {
          EXPECT_FALSE(read.Enabled(id)) << id;
        }
        EXPECT_EQ(read.Text(kSupplyText), "");
        Click(h, IDOK);
      });
      EXPECT_EQ(dialog->DoModal(), 1);
    }
    EXPECT_FALSE(dialog->WorkerRunning());
    EXPECT_TRUE(NoNewBoxes());
  }
}

TEST_F(NewerDialogs, APortThatVanishesIsReportedOnceAndEachFollowsItsReturn) {
  for (const NewerDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    std::unique_ptr<CQV3TestDlg> dialog = Start(d);
    const int reportedBefore = BoxCount(kPortNotFoundText);
    const auto reported = [&] { return BoxCount(kPortNotFoundText) - reportedBefore; };
    {
      ScopedModalHook hook([&](CDialog& opened) {
        const HWND h = opened.GetSafeHwnd();
        ControlReader read(h);
        const auto answered = [&] { return ShowsStatus(read); };
        ASSERT_TRUE(WaitFor(answered));
        port_->Unplug();
        ASSERT_TRUE(WaitFor([&] { return read.Title() == kNoConnectionTitle; }));
        ASSERT_TRUE(WaitFor([&] { return reported() >= 1; }));
        Sleep(1000);  // further cycles on the missing port
        EXPECT_EQ(reported(), 1);
        ASSERT_TRUE(port_->Plug());
        EXPECT_TRUE(WaitFor(answered));
        Click(h, IDOK);
      });
      EXPECT_EQ(dialog->DoModal(), 1);
    }
    EXPECT_EQ(reported(), 1);
  }
}

class NewerDialogsThroughServer : public GsmThroughServer {};

TEST_F(NewerDialogsThroughServer, OnlyTheGsmDialogReadsOnOpeningTheOthersPerRefreshWithTheButtonEnabled) {
  for (const NewerDialog& d : kDialogs) {
    SCOPED_TRACE(d.name);
    dialog_.reset();
    if (manager_) manager_->DisconnectServer();
    manager_.reset();
    exchanges_ = 0;
    answerDelay_ = 0ms;
    model_ = d.devType;
    ConnectAndSelect();
    dialog_ = d.make(manager_.get());
    ASSERT_TRUE(dialog_->Create());
    read_.SetDialog(dialog_->GetSafeHwnd());
    EXPECT_TRUE(read_.Shown(kRefreshButton));
    if (d.readsOnOpening) {
      ASSERT_TRUE(WaitForStatus());
      ASSERT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
    } else {
      // Two cycles of the worker and nothing asked.
      Sleep(1000);
      EXPECT_EQ(read_.Title(), kNoConnectionTitle);
    }
    const int opened = exchanges_;
    EXPECT_EQ(opened, d.readsOnOpening ? 1 : 0);

    answerDelay_ = 700ms;
    Click(dialog_->GetSafeHwnd(), kRefreshButton);
    ASSERT_TRUE(WaitFor([&] { return exchanges_ == opened + 1; }));
    // The refresh under way: 192 disables the button, the others leave it.
    EXPECT_EQ(read_.Enabled(kRefreshButton), !d.readsOnOpening);
    ASSERT_TRUE(WaitForStatus());
    ASSERT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
    EXPECT_TRUE(WaitFor([&] { return read_.Enabled(kRefreshButton); }));
    EXPECT_EQ(exchanges_, opened + 1);
  }
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
