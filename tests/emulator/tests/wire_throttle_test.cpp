// The throttle that paces the emulator's output to a baud rate.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"

namespace qv::emu {
namespace {

using namespace std::chrono;

TEST(WireThrottle, WireTimeIsTenBitTimesPerByte) {
  EXPECT_EQ(WireTime(11520, 115200), seconds(1));
  EXPECT_EQ(WireTime(5760, 57600), seconds(1));
  EXPECT_EQ(WireTime(1, 115200), nanoseconds(86805));
  EXPECT_EQ(WireTime(1000, 0), nanoseconds(0));
}

TEST(WireThrottle, TheOptionIsTakenOutOfTheArguments) {
  const struct {
    std::vector<std::string> args;
    int baud;
    std::vector<std::string> rest;
  } cases[] = {
      {{"qv-emulator", "--type", "5", "--throttle", "115200", "--fw", "104"},
       115200,
       {"qv-emulator", "--type", "5", "--fw", "104"}},
      {{"qv-emulator", "--type", "5"}, 0, {"qv-emulator", "--type", "5"}},
      {{"qv-emulator", "--throttle"}, -1, {"qv-emulator"}},
      {{"qv-emulator", "--throttle", "fast", "--fw", "1"}, -1, {"qv-emulator", "--fw", "1"}},
      {{"qv-emulator", "--throttle", "0"}, -1, {"qv-emulator"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> storage = c.args;
    std::vector<char*> argv;
    for (std::string& s : storage) argv.push_back(s.data());
    argv.push_back(nullptr);
    int argc = int(storage.size());
    EXPECT_EQ(TakeThrottleOption(argc, argv.data()), c.baud) << c.args.size();
    ASSERT_EQ(argc, int(c.rest.size()));
    for (int i = 0; i < argc; ++i) EXPECT_EQ(argv[size_t(i)], c.rest[size_t(i)]);
    EXPECT_EQ(argv[size_t(argc)], nullptr);
  }
}

// Writes of an answer through the throttle, each byte stamped when a prompt
// reader got it: no byte arrives before t0 + (k + 1) byte times, t0 taken
// before the write began (lateness is allowed, earliness never).
TEST(WireThrottle, NoByteArrivesBeforeItsWireTime) {
  const struct {
    int baud;
    std::vector<size_t> writes;  // answers written one after the other
    milliseconds pause;          // idle line between them
  } cases[] = {
      {115200, {1152}, 0ms},      // 100 ms
      {57600, {7, 1, 300}, 0ms},  // sizes around the chunk size
      {9600, {40, 40}, 30ms},     // a slow line; the clock restarts after a pause
      {115200, {3, 4096}, 5ms},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baud);
    int master = -1, terminal = -1;
    ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
    ASSERT_TRUE(MakeRaw(terminal) && MakeRaw(master));
    size_t total = 0;
    for (size_t n : c.writes) total += n;
    std::vector<steady_clock::time_point> arrived;  // one per byte
    std::thread reader([&] {
      char buffer[512];
      while (arrived.size() < total) {
        pollfd p{terminal, POLLIN, 0};
        if (::poll(&p, 1, 5000) <= 0) break;
        const ssize_t n = ::read(terminal, buffer, sizeof buffer);
        const auto now = steady_clock::now();
        if (n <= 0) break;
        arrived.insert(arrived.end(), size_t(n), now);
      }
    });
    WireThrottle throttle(c.baud);
    std::vector<steady_clock::time_point> starts;
    for (size_t n : c.writes) {
      const std::vector<uint8_t> bytes(n, 'x');
      starts.push_back(steady_clock::now());
      EXPECT_TRUE(throttle.Write(master, bytes.data(), n));
      std::this_thread::sleep_for(c.pause);
    }
    const auto ended = steady_clock::now();
    reader.join();
    ASSERT_EQ(arrived.size(), total);
    size_t first = 0;
    for (size_t w = 0; w < c.writes.size(); ++w) {
      for (size_t k = 0; k < c.writes[w]; ++k) {
        const auto due = starts[w] + WireTime(k + 1, c.baud);
        ASSERT_GE(arrived[first + k], due) << "write " << w << " byte " << k << " early by "
                                           << duration_cast<microseconds>(due - arrived[first + k]).count() << " us";
      }
      first += c.writes[w];
    }
    // Write returns once its last byte is out.
    EXPECT_GE(ended - starts.back(), WireTime(c.writes.back(), c.baud));
    ::close(master);
    ::close(terminal);
  }
}

// What the host wrote has taken its line time when Received returns, also
// for a read shorter than the margin the throttle wakes early by; and the
// bytes are counted paced or not.
TEST(WireThrottle, ReceivedWaitsTheLineTimeOfItsBytes) {
  const struct {
    int baud;
    size_t n;
  } cases[] = {{115200, 26}, {115200, 1}, {57600, 300}, {0, 4096}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baud);
    WireThrottle throttle(c.baud);
    const auto start = steady_clock::now();
    throttle.Received(c.n);
    EXPECT_GE(steady_clock::now() - start, WireTime(c.n, c.baud)) << c.n << " bytes";
    EXPECT_EQ(throttle.BytesIn(), c.n);
  }
}

}  // namespace
}  // namespace qv::emu
