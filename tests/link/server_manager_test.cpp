/*
 * Drives a QVDRVManager against a fake server on the loopback address, so that listing, choosing,
 * exchanging and disconnecting pass through a real connection. The fixture serves the device list
 * from feed_ and answers exchanges through a scripted controller; tests about silence or malformed
 * answers put their own exchange handler over it before connecting. The order is the same
 * throughout: set the feed, connect, wait until the list arrives, and only then choose a device or
 * execute.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fake_server/server_scripts.h"
#include "link/connection_manager.h"
#include "link/server_blocks.h"
#include "link/server_settings.h"
#include "platform/message_box.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using fake::Reaction;
using fake::WireMessage;
using Clock = std::chrono::steady_clock;

// The two masks share no bit, so React tells a write from a read with one AND: 0x0C & 0x0C is
// non-zero, 0x30 & 0x0C is 0.
constexpr uint32_t kReadProfile = 0x30;
constexpr uint32_t kWriteProfile = 0x0C;

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const Clock::time_point end = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// A controller behind the fake server: answers every exchange with its
// record, model 6, the profile it holds, and takes the profile of a write.
class ScriptedController {
 public:
  Reaction React(const WireMessage& request) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Recorded ahead of the size check, so a request of the wrong size still shows up in
    // Requests().
    requests_.push_back(request);
    if (request.data.size() != kServerRequestSize) return Reaction::Silence();
    if (uint32_t(request.msgType) & kWriteProfile)
      std::memcpy(profile_, request.data.data() + kRequestProfileOffset, sizeof profile_);
    std::vector<uint8_t> answer(kServerAnswerSize, 0);
    answer[0] = uint8_t(request.msgType);  // AnsweredMask, low byte
    // The first test reads this back as record.Profile, so 5416 has to agree with where the
    // manager's record keeps its profile.
    std::memcpy(answer.data() + 5416, profile_, sizeof profile_);
    answer[kAnswerModelOffset] = 6;
    answer[kAnswerProgressOffset] = 42;
    return Reaction::Reply(fake::AnswerTo(request, answer));
  }
  void SetProfileByte(size_t at, uint8_t value) {
    std::lock_guard<std::mutex> lock(mutex_);
    profile_[at] = value;
  }
  uint8_t ProfileByte(size_t at) {
    std::lock_guard<std::mutex> lock(mutex_);
    return profile_[at];
  }
  std::vector<WireMessage> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

 private:
  std::mutex mutex_;
  uint8_t profile_[sizeof(QVDRV_Profile_t)] = {};
  std::vector<WireMessage> requests_;
};

class ServerManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fake::ServeStatus(server_, feed_);
    fake::ServeExchanges(server_, [this](const WireMessage& m) { return controller_->React(m); });
    manager_ = std::make_unique<QVDRVManager>(folder_.path(), platform::HWND{});
    ServerTiming timing;
    timing.client.turnPause = 50ms;  // keeps the budgets below clear of the client's pacing
    manager_->SetServerTiming(timing);
  }
  void TearDown() override {
    // Runs while the server and the controller still exist, and may follow a disconnect made by
    // the test itself, so a second call has to be harmless.
    if (manager_) manager_->DisconnectServer();
  }

  void Connect() {
    manager_->ConnectServer(QvSetupInfo(kServerModeRunning, server_.Port(), kDefaultServerPort2, "127.0.0.1"));
  }
  // The list can arrive after Connect() has returned, hence the polling. The comparison is exact
  // in order and length: {12, 13} does not match {13, 12} or {12}.
  bool Listed(std::vector<int64_t> ids, std::chrono::milliseconds timeout = 8s) {
    return WaitFor([&] { return manager_->GetServerDeviceIds() == ids; }, timeout);
  }

  test::TempFolder folder_;
  fake::FakeRelayServer server_;
  std::shared_ptr<fake::StatusFeed> feed_ = std::make_shared<fake::StatusFeed>();
  std::shared_ptr<ScriptedController> controller_ = std::make_shared<ScriptedController>();
  std::unique_ptr<QVDRVManager> manager_;
  platform::ScopedMessageBoxAnswers boxes_;
};

TEST_F(ServerManagerTest, ListsChoosesAndReadsAndWritesTheProfileOfAServerController) {
  // Cut to 32 bits, 4294967308 would become 12.
  const int64_t bigId = (int64_t{1} << 32) + 12;  // beyond 32 bits
  // The second object, made with 4, must stay out of the list, which is why one id is expected.
  feed_->SetObjects({fake::Controller(bigId, 1), fake::Controller(30, 4)});
  Connect();
  ASSERT_TRUE(Listed({bigId}));

  EXPECT_EQ(manager_->SelectServerDeviceByIndex(0), 1);
  EXPECT_EQ(manager_->GetCurrentDeviceIndex(), 0);
  EXPECT_EQ(manager_->currentDeviceId, bigId);
  EXPECT_EQ(manager_->SelectServerDeviceByIndex(0), 0);  // already current

  controller_->SetProfileByte(100, 0x5C);
  QVDRV_CmdParams_t params{};
  manager_->SetCommandParams(params);
  EXPECT_EQ(manager_->Execute(20, kReadProfile, {}), 1);
  EXPECT_EQ(manager_->GetDeviceModel(), 6);
  EXPECT_EQ(manager_->GetUpdateProgress(), 42);
  QVDRV_Device_t record;
  manager_->GetDeviceState(&record);
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&record.Profile)[100], 0x5C);
  EXPECT_EQ(record.AnsweredMask, kReadProfile);

  QVDRV_Profile_t edited = record.Profile;
  reinterpret_cast<uint8_t*>(&edited)[200] = 0xA7;
  QVDRV_CmdPointers_t pointers{};
  pointers.Profile = &edited;
  manager_->SetCommandParams(params, pointers);
  EXPECT_EQ(manager_->Execute(20, kWriteProfile, {}), 1);
  EXPECT_EQ(controller_->ProfileByte(200), 0xA7);

  const std::vector<WireMessage> requests = controller_->Requests();
  // Two Execute calls, two requests: neither choosing the device nor choosing it again causes an
  // exchange.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].devId, bigId);
  EXPECT_EQ(requests[0].devProtocol, 8);
  EXPECT_EQ(requests[0].type, "Type_Quary");
  EXPECT_EQ(requests[0].msgType, int32_t(kReadProfile));
  EXPECT_EQ(requests[1].data.size(), kServerRequestSize);
}

TEST_F(ServerManagerTest, FreezeMaskAnswersWithoutARequestAndNotReadyDevicesSendNothing) {
  feed_->SetObjects({fake::Controller(12, 1), fake::Controller(13, 3)});
  Connect();
  ASSERT_TRUE(Listed({12, 13}));
  ASSERT_EQ(manager_->SelectServerDevice(12), 1);
  // Returns 1 like an answered command, yet the empty request list at the end shows that nothing
  // was sent.
  EXPECT_EQ(manager_->Execute(5, 0x400000, {}), 1);
  manager_->SelectServerDeviceByIndex(-1);  // the COM controller
  EXPECT_EQ(manager_->GetCurrentDeviceIndex(), -1);
  EXPECT_EQ(manager_->SelectServerDevice(13), 2);  // key being applied: a notice, answered by the test
  EXPECT_EQ(manager_->ServerSend(500, kReadProfile, {}), 0);
  EXPECT_EQ(manager_->SelectServerDevice(99), 0);
  EXPECT_TRUE(controller_->Requests().empty());
}

TEST_F(ServerManagerTest, ACurrentDeviceThatLeavesTheListGivesWayToTheComController) {
  feed_->SetObjects({fake::Controller(12, 1), fake::Controller(14, 1)});
  Connect();
  ASSERT_TRUE(Listed({12, 14}));
  ASSERT_EQ(manager_->SelectServerDevice(14), 1);
  // Replaces the whole feed: 14 is gone, and 12 stays listed although its state moves from 1 to 2.
  // The index is checked without a further wait, so the fallback has to be in place once the new
  // list is visible.
  feed_->SetObjects({fake::Controller(12, 2)});
  ASSERT_TRUE(Listed({12}));
  EXPECT_EQ(manager_->GetCurrentDeviceIndex(), -1);
  EXPECT_FALSE(manager_->IsServerDeviceSelected());
}

TEST_F(ServerManagerTest, NoAnswerWithinASmallBudgetFails) {
  feed_->SetObjects({fake::Controller(12, 1)});
  server_.On(fake::IsExchange, [](const WireMessage&) { return Reaction::Silence(); });
  Connect();
  ASSERT_TRUE(Listed({12}));
  ASSERT_EQ(manager_->SelectServerDevice(12), 1);
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(manager_->Execute(3, kReadProfile, {}), 0);  // 300 ms
  EXPECT_LT(Clock::now() - start, 3s);
}

TEST_F(ServerManagerTest, WrongSizedAnswerLeavesTheRecordAsItWas) {
  feed_->SetObjects({fake::Controller(12, 1)});
  server_.On(fake::IsExchange, [](const WireMessage& m) {
    // One byte short and filled with 0x11: had its start been copied into the record, AnsweredMask
    // would read 0x11111111 instead of 0.
    return Reaction::Reply(fake::AnswerTo(m, std::vector<uint8_t>(kServerAnswerSize - 1, 0x11)));
  });
  Connect();
  ASSERT_TRUE(Listed({12}));
  ASSERT_EQ(manager_->SelectServerDevice(12), 1);
  EXPECT_EQ(manager_->Execute(10, kReadProfile, {}), 0);
  QVDRV_Device_t record;
  manager_->GetDeviceState(&record);
  EXPECT_EQ(record.AnsweredMask, 0u);
  EXPECT_EQ(manager_->GetDeviceModel(), 0);
}

TEST_F(ServerManagerTest, AWorkerStillWaitingAtDisconnectEndsWithoutTheFreedClient) {
  feed_->SetObjects({fake::Controller(12, 1)});
  server_.On(fake::IsExchange, [](const WireMessage&) { return Reaction::Silence(); });
  Connect();
  ASSERT_TRUE(Listed({12}));
  ASSERT_EQ(manager_->SelectServerDevice(12), 1);
  // Starts at -1 so that the 0 checked below can only come from Execute. It is read after join().
  int32_t result = -1;
  // At 100 ms a unit this is a 30 second budget, so ending within 10 seconds shows that the
  // disconnect ended the wait, not the timeout.
  std::thread worker([&] { result = manager_->Execute(300, kReadProfile, {}); });
  // Disconnecting before the exchange reaches the server would test a worker that is not yet
  // waiting.
  ASSERT_TRUE(server_.WaitUntil(
      [](const std::vector<WireMessage>& r) { return !r.empty() && fake::IsExchange(r.back()); }, 5s));
  const Clock::time_point start = Clock::now();
  manager_->DisconnectServer();
  worker.join();
  EXPECT_EQ(result, 0);
  EXPECT_LT(Clock::now() - start, 10s);
  EXPECT_TRUE(manager_->GetServerDeviceIds().empty());
  EXPECT_EQ(manager_->GetCurrentDeviceIndex(), -1);
}

TEST_F(ServerManagerTest, TheStatusDocumentsPasswordsAreNeverTraced) {
  test::ScopedEnv trace("QV_DEBUG_TRACE", "1");
  fake::StatusObject object = fake::Controller(12, 1);
  object.pass = "TopSecret7";
  feed_->SetObjects({object});
  testing::internal::CaptureStderr();
  Connect();
  // Kept for later: a failing ASSERT here would leave the test with stderr still captured.
  const bool listed = Listed({12});
  manager_->DisconnectServer();
  const std::string traced = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(listed);
  // Shows that tracing was on; without this, the missing password would prove nothing.
  EXPECT_NE(traced.find("ServerStatusThread: 3 32 -1 -1"), std::string::npos) << traced;
  EXPECT_EQ(traced.find("TopSecret7"), std::string::npos);
}

}  // namespace
}  // namespace qv
