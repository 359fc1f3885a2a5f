/*
 * Exercises ClientSocket and PollSocket against real TCP sockets on the loopback interface. Each
 * test sets up a Listener, connects to its port and checks return values, and the timing tests
 * also measure elapsed milliseconds. Where data flows, the test plays the server itself through
 * the descriptor from Accept. The timeout and interruption tests must call FillBacklog first,
 * since otherwise the connect would complete at once.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/thread/thread.hpp>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "link/client_socket.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A listening socket on 127.0.0.1; with backlog 0 and one pending connection
// further connects hang as they would towards an unreachable host.
struct Listener {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  // Descriptors that keep the queued connections open until the destructor closes them.
  std::vector<int> extra;

  // The port in the address stays 0, so bind lets the kernel choose a free one; getsockname then
  // reads it back for the tests.
  explicit Listener(int backlog = 4) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof a;
    EXPECT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    EXPECT_EQ(::listen(fd, backlog), 0);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    port = ntohs(a.sin_port);
  }
  ~Listener() {
    for (int e : extra) ::close(e);
    ::close(fd);
  }
  int Accept() const { return ::accept(fd, nullptr, nullptr); }
  // The filler closes its own descriptor on leaving, but the duplicate refers to the same
  // connection, which therefore stays open and unaccepted in the queue.
  void FillBacklog() {
    ClientSocket filler;
    ASSERT_TRUE(filler.Connect("127.0.0.1", port));
    extra.push_back(::dup(filler.Handle()));
  }
};

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(ClientSocketTest, ConnectsSendsAndReceivesOnLoopback) {
  Listener listener;
  ClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.port));
  const int peer = listener.Accept();
  ASSERT_GE(peer, 0);

  std::vector<uint8_t> bytes(300000);
  // The cast wraps modulo 256, so index 37 gives 259 - 256 = 3; lost or shifted bytes show up in
  // the comparison.
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
  std::vector<uint8_t> got;
  // Reading has to run alongside SendAll: 300000 bytes may exceed the socket buffers, and a
  // blocking send would then wait forever. The main thread touches got only after the join.
  std::thread reader([&] {
    uint8_t block[65536];
    while (got.size() < bytes.size()) {
      const ssize_t n = ::recv(peer, block, sizeof block, 0);
      if (n <= 0) break;
      got.insert(got.end(), block, block + n);
    }
  });
  EXPECT_EQ(socket.SendAll(bytes.data(), bytes.size()), int(bytes.size()));
  reader.join();
  EXPECT_EQ(got, bytes);

  // Bit 1 means readable and bit 2 writable, the latter reported only when the second argument
  // asks for it.
  EXPECT_EQ(PollSocket(socket, false), 0);
  EXPECT_EQ(PollSocket(socket, true), 2);
  ASSERT_EQ(::send(peer, "hello", 5, 0), 5);
  int ready = 0;
  for (int i = 0; i < 100 && !(ready & 1); ++i) {
    ready = PollSocket(socket, false);
    if (!(ready & 1)) std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(ready, 1);
  std::vector<uint8_t> block(kReceiveBlockSize);
  EXPECT_EQ(socket.Receive(block.data(), block.size()), 5);
  ::close(peer);
  for (int i = 0; i < 100 && !(PollSocket(socket, false) & 1); ++i) std::this_thread::sleep_for(5ms);
  EXPECT_EQ(socket.Receive(block.data(), block.size()), 0);  // the server closed

  socket.Close();
  EXPECT_FALSE(socket.IsOpen());
  EXPECT_EQ(PollSocket(socket, true), -1);
  EXPECT_EQ(socket.SendAll(bytes.data(), 1), -1);
}

TEST(ClientSocketTest, HostNamesAreLookedUp) {
  Listener listener;
  ClientSocket socket;
  EXPECT_TRUE(socket.Connect("localhost", listener.port));
}

TEST(ClientSocketTest, RefusedOrInvalidTargetsFail) {
  // The probe's listener closes at the end of the block, leaving a port number on which connects
  // are refused.
  int freePort;
  {
    Listener probe;
    freePort = probe.port;
  }
  ClientSocket socket;
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(socket.Connect("127.0.0.1", freePort));
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_FALSE(socket.Connect("127.0.0.1", 0));
  EXPECT_FALSE(socket.Connect("127.0.0.1", 65536));
  EXPECT_FALSE(socket.Connect("", 80));
  EXPECT_FALSE(socket.IsOpen());
}

TEST(ClientSocketTest, AHangingConnectGivesUpAtItsTimeout) {
  Listener listener(0);
  listener.FillBacklog();
  ClientSocket socket;
  const Clock::time_point start = Clock::now();
  EXPECT_FALSE(socket.Connect("127.0.0.1", listener.port, 200ms));
  // Ten milliseconds of slack below the 200 ms timeout.
  EXPECT_GE(MsSince(start), 190);
  EXPECT_LT(MsSince(start), 1500);
  EXPECT_FALSE(socket.IsOpen());
}

TEST(ClientSocketTest, AnInterruptedThreadStopsConnecting) {
  Listener listener(0);
  listener.FillBacklog();
  // Starts as true, so the final check passes only if Connect really returned false.
  bool connected = true;
  boost::thread attempt([&] {
    ClientSocket socket;
    connected = socket.Connect("127.0.0.1", listener.port, 20s);
  });
  // Gives the thread time to get into Connect; its 20 s timeout is far above the 1000 ms limit, so
  // a quick join must come from the interruption.
  std::this_thread::sleep_for(100ms);
  const Clock::time_point start = Clock::now();
  attempt.interrupt();
  attempt.join();
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_FALSE(connected);
}

TEST(ClientSocketTest, SendingToAClosedPeerFailsWithoutASignal) {
  Listener listener;
  ClientSocket socket;
  ASSERT_TRUE(socket.Connect("127.0.0.1", listener.port));
  ::close(listener.Accept());
  const std::vector<uint8_t> bytes(65536, 1);
  int result = 0;
  // The first sends can still succeed, as the kernel accepts data before the peer's reset arrives;
  // hence up to 50 tries.
  for (int i = 0; i < 50 && result >= 0; ++i) {
    result = socket.SendAll(bytes.data(), bytes.size());
    std::this_thread::sleep_for(5ms);
  }
  EXPECT_EQ(result, -1);  // and the process is still alive: no SIGPIPE
}

}  // namespace
}  // namespace qv
