// The GSM diagnostics dialog on a controller reached through a fake
// telematic server on 127.0.0.1: read once on opening, then only when
// "Обновить" is pressed, the button disabled meanwhile, and a failed refresh
// repeated every cycle until the controller answers.
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>

#include "fake_server/fake_relay_server.h"
#include "fake_server/server_scripts.h"
#include "diagnostics/qvst_test_dlg.h"
#include "gsm_dialog_fixture.h"
#include "link/qv_setup_info.h"
#include "link/server_blocks.h"
#include "platform/messages.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;
using namespace std::chrono_literals;

constexpr int64_t kServerId = 77;

class GsmThroughServer : public GsmDialogTest {
 protected:
  void SetUp() override {
    GsmDialogTest::SetUp();
    fake::ServeStatus(server_, feed_);
    fake::ServeExchanges(server_, [this](const fake::WireMessage& m) { return Answer(m); });
    feed_->SetObjects({fake::Controller(kServerId)});
  }
  void TearDown() override {
    dialog_.reset();
    if (manager_) manager_->DisconnectServer();
    GsmDialogTest::TearDown();
  }

  // A controller that answered the whole mask with its navigation block;
  // while failing, an answer of the wrong size; while silent, none.
  fake::Reaction Answer(const fake::WireMessage& request) {
    ++exchanges_;
    if (silent_) return fake::Reaction::Silence();
    if (failing_) return fake::Reaction::Reply(fake::AnswerTo(request, {1, 2, 3}));
    auto device = std::make_unique<QVDRV_Device_t>();
    std::memset(device.get(), 0, sizeof *device);
    device->AnsweredMask = uint32_t(request.msgType);
    device->HwInfo.NavFlags = 0x01;
    device->HwInfo.VerPart3 = 3;
    std::vector<uint8_t> block(kServerAnswerSize, 0);
    std::memcpy(block.data(), device.get(), kAnswerRecordBytes);
    block[kAnswerModelOffset] = model_;
    fake::Reaction reaction = fake::Reaction::Reply(fake::AnswerTo(request, std::move(block)));
    reaction.delay = answerDelay_.load();
    return reaction;
  }

  void ConnectAndSelect() {
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
    ServerTiming timing;
    timing.controlWait = 1500ms;
    timing.statusPause = 30ms;
    timing.waitPoll = 10ms;
    timing.closeLimit = 3000ms;
    timing.client.turnPause = 10ms;
    manager_->SetServerTiming(timing);
    manager_->ConnectServer(QvSetupInfo(kServerModeRunning, server_.Port(), 0, "127.0.0.1"));
    ASSERT_TRUE(WaitFor([&] { return manager_->GetServerDeviceIds() == std::vector<int64_t>{kServerId}; }, 10000));
    ASSERT_EQ(manager_->SelectServerDevice(kServerId), 1);
  }

  fake::FakeRelayServer server_;
  std::shared_ptr<fake::StatusFeed> feed_ = std::make_shared<fake::StatusFeed>();
  std::atomic<int> exchanges_{0};
  std::atomic<bool> failing_{false};
  std::atomic<bool> silent_{false};
  std::atomic<std::chrono::milliseconds> answerDelay_{0ms};
  uint8_t model_ = 5;
};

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
