// Connecting and leaving the telematic server: the greeting, a lost server,
// the goodbye, the local server's start and the workers still waiting when
// the program ends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "link/local_server_launch.h"
#include "server_manager_support.h"

namespace qv {
namespace {

using namespace platform;
using fake::Controller;
using fake::Reaction;
using fake::WireMessage;
using test::ServerPathTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST_F(ServerPathTest, GreetsThenAsksForTheStatusWithTheGivenIndex) {
  Connect(9);
  // The fake server records the greeting too, so once a status request has arrived both messages
  // are in the list and their order can be checked.
  ASSERT_TRUE(WaitFor([&] { return Has(fake::IsStatusRequest); }));
  const auto received = server.Received();
  // A fatal check, because the lines below index the vector and would read past its end if a
  // message were absent.
  ASSERT_GE(received.size(), 2u);
  EXPECT_TRUE(received[0].Is(32, "Type_Quary", 1));
  // The greeting leaves before the server has given an index, so it carries -1. The 9 passed to
  // Connect becomes the fake server's answer and must come back in the next message.
  EXPECT_EQ(received[0].id, -1);
  EXPECT_TRUE(received[1].Is(32, "Type_Quary", 3));
  EXPECT_EQ(received[1].id, 9);
  EXPECT_EQ(received[1].devId, -1);
  EXPECT_TRUE(manager->IsServerRunning());
}

TEST_F(ServerPathTest, LostServerEmptiesTheListAndIsConnectedAgain) {
  Connect();
  OfferAndSelect(12);
  // Drops the link statuses of the selection, so the (2, -1) looked for below can only come from
  // the loss.
  window.Clear();
  feed->Set(std::nullopt);  // status requests go unanswered
  ASSERT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds().empty(); }));
  ASSERT_TRUE(WaitFor([&] {
    const auto s = LinkStatus();
    return std::find(s.begin(), s.end(), std::make_pair(2, -1)) != s.end();
  }));
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), -1);
  feed->SetObjects({Controller(12, 1)});
  // A lower bound, since the manager may have connected more than once while the feed was silent.
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 2; }));
  EXPECT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds() == std::vector<int64_t>{12}; }));
}

TEST_F(ServerPathTest, RequestsQueuedBeforeADisconnectAreNotSentAfterTheReconnect) {
  Connect();
  OfferAndSelect(12);
  server.DropConnection();
  // The event with wParam 2 reports the end of the connection. Without this wait the request could
  // still be sent on the first connection and the test would prove nothing.
  ASSERT_TRUE(WaitFor([&] {
    for (const auto& r : window.Records(WM_QV_SERVER_EVENT)) {
      if (r.wParam == 2) return true;
    }
    return false;
  }));
  // Queued on a connection whose thread has ended: never sent there.
  EXPECT_EQ(manager->Execute(1, 0x80, {}), 0);
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 2; }));
  ASSERT_TRUE(
      WaitFor([&] { return Has([](const WireMessage& m) { return m.connection == 2 && fake::IsStatusRequest(m); }); }));
  ASSERT_TRUE(WaitFor([&] { return manager->GetServerDeviceIds() == std::vector<int64_t>{12}; }));
  // Gives a leftover request time to show up on the second connection before the check that none
  // did.
  platform::Sleep(200);
  EXPECT_TRUE(Exchanges().empty());
  // A new request goes out on the new connection.
  ASSERT_EQ(manager->SelectServerDevice(12), 1);
  // The result is 0 here too, because the fake server leaves the exchange unanswered. What differs
  // from the first call is that this request reaches the server.
  EXPECT_EQ(manager->Execute(1, 0x80, {}), 0);
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  EXPECT_EQ(Exchanges().at(0).connection, 2);
}

TEST_F(ServerPathTest, DisconnectSaysGoodbye) {
  Connect();
  OfferAndSelect(12);
  window.Clear();
  const Clock::time_point start = Clock::now();
  manager->DisconnectServer();
  // Below the 1500 ms that a silent server costs at least, so the answer to the goodbye ended the
  // wait and not the timeout.
  EXPECT_LT(Clock::now() - start, 1000ms);
  // The 3 is the default index of Connect, as given in the greeting's answer.
  EXPECT_TRUE(Has([](const WireMessage& m) { return m.Is(32, "Type_Quary", 2) && m.id == 3; }));
  EXPECT_TRUE(Logged("Waiting Bye: 3 -1 32 3 2"));
  const auto status = LinkStatus();
  // Leaving on purpose reports (2, 0), while a lost server reports (2, -1).
  EXPECT_NE(std::find(status.begin(), status.end(), std::make_pair(2, 0)), status.end());
  EXPECT_TRUE(manager->GetServerDeviceIds().empty());
  EXPECT_EQ(manager->GetCurrentDeviceIndex(), -1);
  EXPECT_FALSE(manager->IsServerRunning());
  EXPECT_TRUE(WaitFor([&] { return !server.ClientConnected(); }, 2000));
  manager->DisconnectServer();  // nothing left to do
}

TEST_F(ServerPathTest, DisconnectWithoutAGoodbyeWaitsItsBudget) {
  // Only the goodbye is left unanswered; the greeting and the status cycle work as usual, so the
  // device can still be selected.
  server.On([](const WireMessage& m) { return m.Is(32, "Type_Quary", 2); },
            [](const WireMessage&) { return Reaction::Silence(); });
  Connect();
  OfferAndSelect(12);
  const Clock::time_point start = Clock::now();
  manager->DisconnectServer();
  const auto took = Clock::now() - start;
  // The lower bound shows that the manager really waits for an answer, the upper one that it gives
  // up. The list and the selection must be cleared in this case as well.
  EXPECT_GE(took, 1500ms);
  EXPECT_LT(took, 4000ms);
  EXPECT_TRUE(manager->GetServerDeviceIds().empty());
  EXPECT_FALSE(manager->IsServerDeviceSelected());
}

TEST_F(ServerPathTest, WorkerStillWaitingHasLeftWhenDisconnectReturns) {
  Connect();
  OfferAndSelect(12);
  std::atomic<bool> left{false};
  // -99 is no result the test expects, so a worker that never stored its result can't pass for one
  // that got 0.
  std::atomic<int32_t> result{-99};
  std::thread worker([&] {
    result = manager->Execute(300, 0x30, {});  // 30 s; the server keeps silent
    left = true;
  });
  // Once the exchange has reached the server, the worker is inside Execute, so the disconnect has
  // a waiting call to end.
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  const Clock::time_point start = Clock::now();
  manager->DisconnectServer();
  // Read before the join, which would make it true in any case and hide a worker that outlived
  // DisconnectServer.
  EXPECT_TRUE(left);  // the owner may delete the manager now
  EXPECT_LT(Clock::now() - start, 2000ms);
  worker.join();
  EXPECT_EQ(result, 0);
  manager.reset();
}

TEST_F(ServerPathTest, ConnectingAgainReplacesTheConnection) {
  Connect();
  ASSERT_TRUE(WaitFor([&] { return Has(fake::IsStatusRequest); }));
  manager->ConnectServer(QvSetupInfo(kServerModeRunning, server.Port(), 0, "127.0.0.1"));
  // Checked without waiting: ConnectServer must have said goodbye on the old connection by the
  // time it returns.
  EXPECT_TRUE(Has([](const WireMessage& m) { return m.Is(32, "Type_Quary", 2); }));
  ASSERT_TRUE(WaitFor([&] { return server.Connections() >= 2; }));
  EXPECT_TRUE(WaitFor([&] { return manager->IsServerRunning(); }));
  manager->ConnectServer(QvSetupInfo(kServerModeNone, 0, 0, ""));  // mode 0: only leaves the server
  EXPECT_FALSE(manager->IsServerRunning());
  EXPECT_TRUE(WaitFor([&] { return !server.ClientConnected(); }, 2000));
}

// A stand-in for the local server that records its argument.
constexpr const char* kStandIn =
    "#!/bin/sh\n"
    "printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
    "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\n";

std::string ReadWhenThere(const std::string& path) {
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) std::this_thread::sleep_for(25ms);
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(ServerPathTest, LocalModeStartsTheServerAndConnectsToThisMachine) {
  test::TempFolder serverDir;
  serverDir.Write(kLocalServerName, kStandIn);
  ::chmod(serverDir.File(kLocalServerName).c_str(), 0755);
  test::ScopedEnv dir("QV_SERVER_DIR", serverDir.path());
  MakeManager();
  // The address given here is not the one used: in local mode the greeting must still arrive at
  // the fake server on this machine.
  manager->ConnectServer(QvSetupInfo(kServerModeLocal, server.Port(), 20200, "far.example"));
  // The script prints each argument on its own line, so a single line proves that both ports came
  // in one argument. With port 4000 it would read /QvSetup4000,20200.
  EXPECT_EQ(ReadWhenThere(serverDir.File("args")), "/QvSetup" + std::to_string(server.Port()) + ",20200\n");
  EXPECT_TRUE(WaitFor([&] { return Has([](const WireMessage& m) { return m.Is(32, "Type_Quary", 1); }); }));
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(ServerPathTest, LocalModeWithoutTheServerProgramStaysOff) {
  test::TempFolder emptyDir;
  test::ScopedEnv dir("QV_SERVER_DIR", emptyDir.path());
  MakeManager();
  manager->ConnectServer(QvSetupInfo(kServerModeLocal, server.Port(), 20200, ""));
  EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Приложение Tervak Telematic сервер не найдено."});
  // Leaves time for a connection attempt to show up before checking that there was none.
  platform::Sleep(200);
  EXPECT_EQ(server.Connections(), 0);
  EXPECT_FALSE(manager->IsServerRunning());
}

}  // namespace
}  // namespace qv
