/*
 * Exercises WaitForServerMessage with a connected client and a fake server on the loopback
 * address. SetUp completes the greeting, so each test starts with connection index 4, then usually
 * posts a request and waits for a message that matches five keys: connection index, device id,
 * protocol, type and code. How a wait ended is read from its result, from the hooks' records and
 * from the last log line, which repeats the five keys as decimal numbers.
 */
#include "link/server_wait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/byte_order.h"
#include "engine/profile_defaults.h"
#include "fake_server/server_scripts.h"
#include "link/server_blocks.h"
#include "server_relay_support.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using fake::FakeRelayServer;
using fake::Reaction;
using fake::WireMessage;
using Clock = std::chrono::steady_clock;

struct ServerWaitTest : ::testing::Test {
  FakeRelayServer server;
  // Declared after server, so the client is destroyed first.
  std::unique_ptr<LocalServerClientManager> client;
  std::mutex mutex;
  std::vector<std::string> lines;
  std::vector<std::string> errors;
  int byes = 0;

  void SetUp() override {
    client = std::make_unique<LocalServerClientManager>("127.0.0.1", server.Port(), ClientEvents{}, ClientTiming{10ms});
    server.SetHelloIndex(4);
    ASSERT_TRUE(client->Connect());
    // The index is -1 until the server has greeted, so the hello is both sent and awaited under
    // -1; later waits use 4.
    client->Post(std::make_unique<LocalServerMessage>(-1, -1, kProtocolControl, Type_Quary, kControlHello));
    ASSERT_NE(Wait(2000ms, {-1, -1, kProtocolControl, Type_Answer, kControlHello}), nullptr);
    ASSERT_EQ(client->GetConnectionIndex(), 4);
    lines.clear();
  }

  // deviceStillCurrent and abandoned stay empty here, and SetUp waits with no hooks at all, so the
  // wait has to accept unset ones.
  WaitHooks Hooks() {
    WaitHooks hooks;
    hooks.log = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(line);
    };
    hooks.byeAnswered = [this] { ++byes; };
    hooks.serverError = [this](const std::string& text) { errors.push_back(text); };
    return hooks;
  }

  MessagePtr Wait(std::chrono::milliseconds timeout, MessageKeys keys, WaitHooks hooks = {}) {
    return WaitForServerMessage(*client, timeout, keys, hooks, 10ms);
  }

  // Sent with connection index -1, though the answers are awaited under 4, the index given at the
  // hello.
  void Post(int64_t devId, int32_t protocol, int32_t msgType) {
    client->Post(std::make_unique<LocalServerMessage>(-1, devId, protocol, Type_Quary, msgType));
  }
};

TEST_F(ServerWaitTest, TakesTheAwaitedAnswerOnly) {
  const int64_t devId = 0x7000000000000005LL;
  server.On(fake::IsExchange, [](const WireMessage& m) {
    WireMessage other = fake::AnswerTo(m, fake::Bytes("other"));
    // 0x31 arrives ahead of the awaited 0x30, so the wait has to pass over it without discarding
    // it; the last line of the test takes it from the client.
    other.msgType = m.msgType + 1;  // a different code first
    Reaction r;
    r.replies = {other, fake::AnswerTo(m, fake::Bytes("mine"))};
    return r;
  });
  Post(devId, kProtocolDrovik, 0x30);
  MessagePtr answer = Wait(3000ms, {4, devId, kProtocolDrovik, Type_Answer, 0x30}, Hooks());
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(std::string(answer->data.begin(), answer->data.end()), "mine");
  EXPECT_EQ(lines.front(), "Waiting: 4 8070450532247928837 8 3 48");
  EXPECT_EQ(lines.back(), "Recv: 4 8070450532247928837 8 3 48");
  EXPECT_NE(client->TakeMessage(4, devId, kProtocolDrovik, Type_Answer, 0x31), nullptr);
}

TEST_F(ServerWaitTest, TimeOutWithASmallBudget) {
  Post(12, kProtocolDrovik, 0x80);  // the server keeps silent
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Wait(150ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, Hooks()), nullptr);
  const auto took = Clock::now() - start;
  // The lower bound catches a wait that gives up early; the upper one leaves room for a slow
  // machine.
  EXPECT_GE(took, 150ms);
  EXPECT_LT(took, 1500ms);
  EXPECT_EQ(lines.back(), "Waiting timeout: 4 12 8 3 128");
}

TEST_F(ServerWaitTest, ErrorAnswerEndsTheWaitWithItsText) {
  server.On(fake::IsExchange, [](const WireMessage& m) {
    return Reaction::Reply(fake::ErrorTo(m, m.msgType == 0x80 ? "device offline" : ""));
  });
  Post(12, kProtocolDrovik, 0x80);
  EXPECT_EQ(Wait(3000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, Hooks()), nullptr);
  Post(12, kProtocolDrovik, 0x10);
  EXPECT_EQ(Wait(3000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x10}, Hooks()), nullptr);
  // The hook runs for an empty text too, so an error without words is still reported.
  EXPECT_EQ(errors, (std::vector<std::string>{"device offline", ""}));
  EXPECT_EQ(lines.back(), "Waiting error: 4 12 8 3 16");
}

TEST_F(ServerWaitTest, LongErrorTextIsCut) {
  const std::string text(100000, 'e');
  server.On(fake::IsExchange, [&](const WireMessage& m) { return Reaction::Reply(fake::ErrorTo(m, text)); });
  Post(12, kProtocolDrovik, 0x80);
  EXPECT_EQ(Wait(5000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, Hooks()), nullptr);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].size(), kServerErrorTextLimit);
}

TEST_F(ServerWaitTest, GoodbyeEndsEveryWait) {
  Post(12, kProtocolDrovik, 0x80);
  // The goodbye does not match the awaited keys, yet it ends the wait.
  server.Send(Reaction::Reply(fake::ByeAnswer(4)));
  EXPECT_EQ(Wait(3000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, Hooks()), nullptr);
  EXPECT_EQ(byes, 1);
  EXPECT_EQ(lines.back(), "Waiting Bye: 4 12 8 3 128");
}

TEST_F(ServerWaitTest, DeviceCheckAndAbandonEndTheWaitAtOnce) {
  // Atomic because chooser changes it while the wait is running.
  std::atomic<bool> current{true};
  std::atomic<bool> closing{false};
  WaitHooks hooks = Hooks();
  hooks.deviceStillCurrent = [&] { return current.load(); };
  hooks.abandoned = [&] { return closing.load(); };
  std::thread chooser([&] {
    std::this_thread::sleep_for(50ms);
    current = false;
  });
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(Wait(5000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, hooks), nullptr);
  chooser.join();
  // Far below the 5 second budget, so the device check ended the wait, not the timeout.
  EXPECT_LT(Clock::now() - start, 1000ms);
  EXPECT_EQ(lines.back(), "Waiting connectionIndex error: 4 12 8 3 128");

  // Set back so that abandoned alone can end the second wait.
  current = true;
  closing = true;
  EXPECT_EQ(Wait(5000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x80}, hooks), nullptr);
  EXPECT_EQ(lines.back(), "Waiting abandoned: 4 12 8 3 128");
}

TEST_F(ServerWaitTest, RelayedExchangeReachesTheEmulatedController) {
  emu::EmulatorConfig config;
  config.key = "7777777777777777";
  config.id = 12;
  auto relay = std::make_shared<test::ControllerRelay>(config);
  test::RelayExchanges(server, relay);

  // SetProfil1 and SetProfil2 with a profile.
  auto profile = std::make_unique<QVDRV_Profile_t>();
  SetDefaultProfile(*profile);
  // Exchange refuses any other size, and the unanswered request would end here as a timeout.
  std::vector<uint8_t> request(kServerRequestSize, 0);
  std::memcpy(request.data() + kRequestProfileOffset, profile.get(), sizeof *profile);
  auto message = std::make_unique<LocalServerMessage>(-1, 12, kProtocolDrovik, Type_Quary, 0x0C);
  message->SetData(request);
  client->Post(std::move(message));
  MessagePtr answer = Wait(5000ms, {4, 12, kProtocolDrovik, Type_Answer, 0x0C});
  ASSERT_NE(answer, nullptr);
  ASSERT_EQ(answer->dataSize, int32_t(kServerAnswerSize));
  // One of the two bits is enough, as in Exchange.
  EXPECT_NE(GetLe32(answer->data.data()) & 0x0C, 0u);  // answered mask
  EXPECT_EQ(answer->data[kAnswerModelOffset], 5);      // the emulator's device type
  const QVDRV_Profile_t sent = relay->LastRequestProfile();
  EXPECT_EQ(0, std::memcmp(&sent, request.data() + kRequestProfileOffset, sizeof sent));
}

}  // namespace
}  // namespace qv
