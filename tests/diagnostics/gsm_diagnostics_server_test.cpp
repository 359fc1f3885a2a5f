// The GSM diagnostics dialog on a controller reached through a fake
// telematic server on 127.0.0.1: read once on opening, then only when
// "Обновить" is pressed, the button disabled meanwhile, and a failed refresh
// repeated every cycle until the controller answers.
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>

#include "diagnostics/st_diagnostics_dialog.h"
#include "platform/messages.h"
#include "server_dialog_fixture.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;
using namespace std::chrono_literals;

// The ST dialog reads nothing by itself through the server, and its refresh
// leaves "Обновить" enabled.
TEST_F(GsmThroughServer, TheStDialogReadsOnlyPerRefreshAndKeepsTheButtonEnabled) {
  model_ = 7;
  ConnectAndSelect();
  dialog_ = std::make_unique<CQVSTTestDlg>(manager_.get(), false, 5, false);
  ASSERT_TRUE(dialog_->Create());
  read_.SetDialog(dialog_->GetSafeHwnd());
  EXPECT_TRUE(read_.Shown(kRefreshButton));
  Sleep(1000);
  EXPECT_EQ(exchanges_, 0);
  EXPECT_EQ(read_.Title(), kNoConnectionTitle);

  answerDelay_ = 700ms;
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kRefreshButton, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return exchanges_ == 1; }));
  EXPECT_TRUE(read_.Enabled(kRefreshButton));
  ASSERT_TRUE(WaitForStatus());
  EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
  EXPECT_TRUE(read_.Enabled(kRefreshButton));
}

TEST_F(GsmThroughServer, TheStateIsReadOnOpeningAndThenOnlyPerRefresh) {
  ConnectAndSelect();
  Open(true);  // GprsFreeze is answered by the manager itself on this path
  EXPECT_TRUE(read_.Shown(kRefreshButton));
  ASSERT_TRUE(WaitForStatus());
  EXPECT_EQ(read_.Text(kBootVersionText), "3");
  Sleep(1500);
  EXPECT_EQ(exchanges_, 1);
  EXPECT_EQ(dialog_->PendingAction(), kNoAction);

  answerDelay_ = 700ms;
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kRefreshButton, BN_CLICKED), 0);
  EXPECT_TRUE(WaitFor([&] { return !read_.Enabled(kRefreshButton); }));
  EXPECT_TRUE(WaitFor([&] { return read_.Enabled(kRefreshButton) && exchanges_ == 2; }));
  EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
  answerDelay_ = 0ms;

  failing_ = true;
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kRefreshButton, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return exchanges_ >= 5; }, 15000));
  EXPECT_EQ(read_.Title(), kNoConnectionTitle);
  EXPECT_EQ(dialog_->PendingAction(), kActionRefresh);
  failing_ = false;
  ASSERT_TRUE(WaitForStatus());
  EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));
  const int done = exchanges_;
  Sleep(1500);
  EXPECT_EQ(exchanges_, done);
  EXPECT_TRUE(boxes_.Texts().empty());
}

// The AckPoints frame would go to the COM port: reports of a server
// controller are not deleted, and nothing is written.
TEST_F(GsmThroughServer, DeletingReportsIsOffAndWritesNothing) {
  Controller();
  ConnectAndSelect();
  manager_->comPort = kPtyCom;
  ASSERT_TRUE(manager_->OpenPort());
  Open();
  ASSERT_TRUE(WaitForStatus());
  ASSERT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kNoAction; }));  // the opening read is done
  EXPECT_FALSE(read_.Enabled(kDeleteMainButton));
  EXPECT_FALSE(read_.Enabled(kDeleteAuxButton));
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kDeleteMainButton, BN_CLICKED), 0);
  EXPECT_EQ(dialog_->PendingAction(), kNoAction);
  Sleep(1200);
  EXPECT_EQ(port_->Stats().commandFrames, 0);
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmThroughServer, CloseIsPromptWhileTheServerKeepsTheAnswerBack) {
  silent_ = true;  // the status read would wait its whole budget: 50 s
  ConnectAndSelect();
  CQV3TestDlg dialog(manager_.get(), false, 5, false);
  std::chrono::steady_clock::time_point clicked;
  {
    ScopedModalHook hook([&](CDialog& d) {
      ASSERT_TRUE(WaitFor([&] { return exchanges_ >= 1; }));
      Sleep(300);
      clicked = std::chrono::steady_clock::now();
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(1500));
  EXPECT_TRUE(boxes_.Texts().empty());
}

}  // namespace
}  // namespace qv::test
