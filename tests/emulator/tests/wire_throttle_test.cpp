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
      {{"qv-emulator", "--type", "5", "--throttle", "115200", "--fw", "104"}, 115200,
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

TEST(WireThrottle, AWriteTakesItsWireTime) {
  int master = -1, terminal = -1;
  ASSERT_EQ(::openpty(&master, &terminal, nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(MakeRaw(terminal) && MakeRaw(master));
  const std::vector<uint8_t> bytes(1152, 'x');  // 100 ms at 115200 baud
  std::string received;
  std::thread reader([&] {
    char buffer[512];
    while (received.size() < bytes.size()) {
      pollfd p{terminal, POLLIN, 0};
      if (::poll(&p, 1, 2000) <= 0) break;
      const ssize_t n = ::read(terminal, buffer, sizeof buffer);
      if (n <= 0) break;
      received.append(buffer, size_t(n));
    }
  });
  WireThrottle throttle(115200);
  const auto start = steady_clock::now();
  EXPECT_TRUE(throttle.Write(master, bytes.data(), bytes.size()));
  const auto took = steady_clock::now() - start;
  reader.join();
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_GE(took, milliseconds(99));
  EXPECT_LT(took, milliseconds(400));
  ::close(master);
  ::close(terminal);
}

}  // namespace
}  // namespace qv::emu
