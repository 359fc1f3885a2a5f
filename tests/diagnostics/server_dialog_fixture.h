// The diagnostics dialogs on a controller reached through a fake telematic
// server on 127.0.0.1: the server lists one controller whose answers the
// test shapes (answered, failing, silent, late).
#pragma once
#include <atomic>
#include <chrono>
#include <memory>

#include "fake_server/fake_relay_server.h"
#include "fake_server/server_scripts.h"
#include "gsm_diagnostics_fixture.h"
#include "support/server_selection.h"

namespace qv::test {

using namespace std::chrono_literals;

inline constexpr int64_t kServerId = 77;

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
    std::vector<uint8_t> block = DeviceAnswerBlock(uint32_t(request.msgType), model_, [](QVDRV_Device_t& device) {
      device.HwInfo.NavFlags = 0x01;
      device.HwInfo.VerPart3 = 3;
    });
    fake::Reaction reaction = fake::Reaction::Reply(fake::AnswerTo(request, std::move(block)));
    reaction.delay = answerDelay_.load();
    return reaction;
  }

  void ConnectAndSelect() {
    manager_ = std::make_unique<QVDRVManager>(folder_.Path(), mainWindow_.GetSafeHwnd());
    qv::test::ConnectAndSelect(*manager_, server_.Port(), kServerId);
  }

  fake::FakeRelayServer server_;
  std::shared_ptr<fake::StatusFeed> feed_ = std::make_shared<fake::StatusFeed>();
  std::atomic<int> exchanges_{0};
  std::atomic<bool> failing_{false};
  std::atomic<bool> silent_{false};
  std::atomic<std::chrono::milliseconds> answerDelay_{0ms};
  uint8_t model_ = 5;
};

}  // namespace qv::test
