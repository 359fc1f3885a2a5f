// Leaving the telematic server at any moment of the status cycle: the
// goodbye goes out, with the index the server gave, whenever there is a
// connection to say it on, and only a server that keeps silent makes the
// manager wait out the goodbye budget.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "link/local_server_client.h"
#include "server_manager_support.h"

namespace qv {
namespace {

using namespace platform;
using fake::WireMessage;
using test::ServerPathTest;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kGoodbyeBudget = 4000ms;
constexpr int32_t kGivenIndex = 5;

bool IsHello(const WireMessage& m) { return m.Is(32, "Type_Quary", 1); }
bool IsBye(const WireMessage& m) { return m.Is(32, "Type_Quary", 2); }

bool WaitFor(const std::function<bool()>& done) { return WaitUntil(done, 5000); }

ServerTiming SlowTurns() {
  ServerTiming t = test::FastServerTiming();
  t.controlWait = kGoodbyeBudget;
  // An answer waits in the socket up to one client turn: long enough for
  // the goodbye to be posted while the greeting's answer is still unread.
  t.client.turnPause = 100ms;
  return t;
}

class GoodbyeTest : public ServerPathTest {
 protected:
  void SetUp() override {
    ServerPathTest::SetUp();
    server.SetHelloIndex(kGivenIndex);
  }

  bool HasOn(int connection, const std::function<bool(const WireMessage&)>& match) const {
    return Has([&](const WireMessage& m) { return m.connection == connection && match(m); });
  }

  // Starts a connection to port; the number the fake server will give it.
  int ConnectTo(uint16_t port) {
    const int connection = server.Connections() + 1;
    manager->ConnectServer(QvSetupInfo(kServerModeRunning, port, 0, "127.0.0.1"));
    return connection;
  }

  Clock::duration TimedDisconnect() {
    const Clock::time_point start = Clock::now();
    manager->DisconnectServer();
    return Clock::now() - start;
  }

  bool ConnectionEnded() const {
    for (const auto& r : window.Records(WM_QV_SERVER_EVENT)) {
      if (r.wParam == 2) return true;
    }
    return false;
  }
};

// The client tells a greeting still unanswered and a connection that ended
// by itself, which the manager's goodbye depends on.
TEST(ClientGreetingTest, GreetingAndEndOfTheConnectionAreKnown) {
  fake::FakeRelayServer server;
  server.On(IsHello, [](const WireMessage&) {
    fake::Reaction held = fake::Reaction::Reply(fake::HelloAnswer(kGivenIndex));
    held.delay = 300ms;
    return held;
  });
  LocalServerClientManager client("127.0.0.1", server.Port(), {}, ClientTiming{10ms});
  EXPECT_FALSE(client.IsConnected());
  for (int connection = 1; connection <= 2; ++connection) {
    SCOPED_TRACE(connection);
    ASSERT_TRUE(client.Connect());
    EXPECT_TRUE(client.IsConnected());
    EXPECT_FALSE(client.IsGreeted());  // also after the greeting of the first connection
    client.Post(std::make_unique<LocalServerMessage>(-1, kNoDevice, kProtocolControl, Type_Quary, kControlHello));
    ASSERT_TRUE(server.WaitForReceived(size_t(connection), 2s));
    EXPECT_FALSE(client.IsGreeted());
    ASSERT_TRUE(WaitFor([&] { return client.IsGreeted(); }));
    EXPECT_EQ(client.GetConnectionIndex(), kGivenIndex);
    server.DropConnection();
    ASSERT_TRUE(WaitFor([&] { return !client.IsConnected(); }));
    EXPECT_TRUE(client.IsRunning());  // until disconnected
    client.Disconnect();
    EXPECT_FALSE(client.IsConnected());
  }
}

TEST_F(GoodbyeTest, GoodbyeRightAfterTheGreetingCarriesTheGivenIndex) {
  MakeManager(SlowTurns());
  for (int cycle = 1; cycle <= 24; ++cycle) {
    SCOPED_TRACE(cycle);
    const int connection = ConnectTo(server.Port());
    ASSERT_TRUE(WaitFor([&] { return HasOn(connection, IsHello); }));
    const auto took = TimedDisconnect();
    ASSERT_TRUE(WaitFor([&] { return !server.ClientConnected(); }, 2000));
    ASSERT_TRUE(HasOn(connection, [](const WireMessage& m) { return IsBye(m) && m.id == kGivenIndex; }));
    ASSERT_LT(took, kGoodbyeBudget / 2);
    ASSERT_FALSE(manager->IsServerRunning());
    ASSERT_TRUE(manager->GetServerDeviceIds().empty());
  }
  EXPECT_TRUE(Logged("Waiting Bye: 5 -1 32 3 2"));
}

TEST_F(GoodbyeTest, LeavingInEveryOtherPhaseOfTheStatusCycleIsPrompt) {
  uint16_t closedPort = 0;
  {
    fake::FakeRelayServer gone;
    closedPort = gone.Port();
  }
  struct Phase {
    const char* name;
    // Brings the status thread into its phase; the connection that must
    // carry the goodbye, or 0 when there is none to say it on.
    std::function<int()> reach;
  };
  const Phase phases[] = {
      {"waiting for a status answer the server holds back",
       [&] {
         feed->Set(std::nullopt);
         const int c = ConnectTo(server.Port());
         EXPECT_TRUE(WaitFor([&] { return HasOn(c, fake::IsStatusRequest); }));
         return c;
       }},
      {"connection closed by the server, not yet noticed",
       [&] {
         feed->Set(std::nullopt);
         const int c = ConnectTo(server.Port());
         EXPECT_TRUE(WaitFor([&] { return HasOn(c, fake::IsStatusRequest); }));
         server.DropConnection();
         EXPECT_TRUE(WaitFor([&] { return ConnectionEnded(); }));
         return 0;
       }},
      {"server not reachable",
       [&] {
         ConnectTo(closedPort);
         Sleep(200);  // a few connection attempts
         return 0;
       }},
  };
  for (const Phase& phase : phases) {
    SCOPED_TRACE(phase.name);
    window.Clear();
    MakeManager(SlowTurns());
    const auto before = server.Received();
    const auto byeBefore = std::count_if(before.begin(), before.end(), IsBye);
    const int connection = phase.reach();
    const auto took = TimedDisconnect();
    EXPECT_LT(took, kGoodbyeBudget / 2);
    if (connection != 0) {
      EXPECT_TRUE(HasOn(connection, [](const WireMessage& m) { return IsBye(m) && m.id == kGivenIndex; }));
    } else {
      const auto received = server.Received();
      EXPECT_EQ(std::count_if(received.begin(), received.end(), IsBye), byeBefore);
    }
    EXPECT_FALSE(manager->IsServerRunning());
    EXPECT_TRUE(manager->GetServerDeviceIds().empty());
    manager.reset();
  }
}

}  // namespace
}  // namespace qv
