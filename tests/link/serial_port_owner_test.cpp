// One owner of the COM port at a time: opens, closes, writes and reads from
// several threads at once (the manager, a diagnostics worker, the console).
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "emulator/pty_emulator.h"
#include "link/serial_port.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kCom = 6;
constexpr uint32_t kLongIdleMs = 10000;

// Descriptors of this process open on path.
int DescriptorsOn(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target = fs::canonical(path);
  int n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link;
    if (fs::read_symlink(entry.path(), link) == target) ++n;
  }
  return n;
}

// COM6 on a raw pseudo-terminal; a drain thread plays a silent controller
// that takes everything written.
class SerialPortOwner : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[256] = {};
    ASSERT_EQ(::openpty(&master_, &slave_, name, nullptr, nullptr), 0) << std::strerror(errno);
    ASSERT_TRUE(emu::MakeRaw(slave_));
    path_ = name;
    env_ = std::make_unique<test::ScopedEnv>("QV_COM6", path_);
    SerialPortHooks hooks;
    hooks.showError = [this](const char*) { ++boxes_; };
    port_ = std::make_unique<CSerialPort>(&context_, std::move(hooks));
    drain_ = std::thread([this] {
      char buffer[4096];
      while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0 && ::read(master_, buffer, sizeof buffer) <= 0) break;
      }
    });
    context_.FrameKind = '!';
    std::memcpy(context_.FrameText, "0123\r", 5);
    context_.FrameLength = 6;
  }
  void TearDown() override {
    port_.reset();
    stop_ = true;
    drain_.join();
    ::close(master_);
    ::close(slave_);
  }

  int master_ = -1;
  int slave_ = -1;
  std::string path_;
  std::unique_ptr<test::ScopedEnv> env_;
  QVDRV_Context_t context_{};
  std::atomic<int> boxes_{0};
  std::unique_ptr<CSerialPort> port_;
  std::atomic<bool> stop_{false};
  std::thread drain_;
};

// Bytes waiting in the line's input queue (the same queue for every
// descriptor open on the pseudo-terminal's slave).
int Waiting(int slave) {
  int n = -1;
  return ::ioctl(slave, FIONREAD, &n) == 0 ? n : -1;
}

// Waits until the input queue holds count bytes.
bool WaitForWaiting(int slave, int count) {
  const auto end = Clock::now() + 10s;
  while (Waiting(slave) != count) {
    if (Clock::now() > end) return false;
    std::this_thread::yield();
  }
  return true;
}

// A read on a silent line with a long idle time is in progress when another
// thread closes or reopens the port: the read ends as unanswered and the
// other thread gets the port without waiting for the idle time. The read is
// known to be under way once it has taken the one byte the line held; then
// the line stays silent.
TEST_F(SerialPortOwner, CloseAndReopenEndAReadInProgress) {
  const uint32_t expected[] = {0x30};
  const struct {
    const char* name;
    std::function<void(CSerialPort&)> read;
    std::function<void(CSerialPort&)> take;
    bool openAfter;
  } cases[] = {
      {"answer, close", [&](CSerialPort& p) { EXPECT_EQ(p.ReadAnswer(kLongIdleMs, expected, 1, false), 0); },
       [](CSerialPort& p) { p.Close(); }, false},
      {"answer, reopen", [&](CSerialPort& p) { EXPECT_EQ(p.ReadAnswer(kLongIdleMs, expected, 1, false), 0); },
       [](CSerialPort& p) { EXPECT_EQ(p.Reopen(kCom, 0), 1); }, true},
      {"raw, close",
       [](CSerialPort& p) {
         uint8_t buffer[64];
         EXPECT_EQ(p.ReadRaw(kLongIdleMs, buffer, sizeof buffer), 1u);
       },
       [](CSerialPort& p) { p.Close(); }, false},
      {"raw, reopen",
       [](CSerialPort& p) {
         uint8_t buffer[64];
         EXPECT_EQ(p.ReadRaw(kLongIdleMs, buffer, sizeof buffer), 1u);
       },
       [](CSerialPort& p) { EXPECT_EQ(p.Reopen(kCom, 1), 1); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(port_->Reopen(kCom, 1), 1);
    ASSERT_EQ(::write(master_, "x", 1), 1);
    ASSERT_TRUE(WaitForWaiting(slave_, 1));
    const auto start = Clock::now();
    std::thread reader([&] { c.read(*port_); });
    const bool reading = WaitForWaiting(slave_, 0);  // the read holds the port and waits on the line
    EXPECT_TRUE(reading);
    c.take(*port_);
    reader.join();
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(kLongIdleMs / 2));
    EXPECT_EQ(port_->IsOpen(), c.openAfter);
    EXPECT_EQ(DescriptorsOn(path_), c.openAfter ? 2 : 1);  // the test's own slave descriptor is one
  }
}

// The manager reopens while a worker reopens after a failed write, writes and
// reads, and the console polls IsOpen and reads raw: every open succeeds, the
// port holds one descriptor at the end, and none is left after the close.
TEST_F(SerialPortOwner, OwnersOnSeveralThreadsNeverShareTheDescriptor) {
  ASSERT_EQ(DescriptorsOn(path_), 1);
  ASSERT_EQ(port_->Reopen(kCom, 1), 1);
  std::atomic<int> failedOpens{0};
  std::atomic<bool> done{false};
  auto opener = [&] {
    for (int i = 0; i < 60; ++i) {
      if (port_->Reopen(kCom, i % 2) != 1) ++failedOpens;
    }
  };
  std::thread manager(opener);
  std::thread worker([&] {
    const uint32_t expected[] = {0x30};
    for (int i = 0; i < 60; ++i) {
      if (!port_->WriteToPortFromComObj() && port_->Reopen(kCom, 1) != 1) ++failedOpens;
      port_->ReadAnswer(2, expected, 1, false);
    }
  });
  std::thread console([&] {
    uint8_t buffer[256];
    while (!done) {
      if (port_->IsOpen()) port_->ReadRaw(2, buffer, sizeof buffer);
      std::this_thread::yield();
    }
  });
  manager.join();
  worker.join();
  done = true;
  console.join();
  EXPECT_EQ(failedOpens, 0);
  EXPECT_TRUE(port_->IsOpen());
  EXPECT_EQ(DescriptorsOn(path_), 2);
  port_->Close();
  EXPECT_EQ(DescriptorsOn(path_), 1);
}

}  // namespace
}  // namespace qv
