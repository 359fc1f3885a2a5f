// An exchange on a worker gives way to its owner: once the worker's
// interruption is requested the exchange ends unanswered, without a throw
// and without an error box, on the COM path (silent and babbling
// controllers) and through the telematic server alike.
#include <gtest/gtest.h>

#include <atomic>
#include <boost/thread/thread.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "emulator/pty_emulator.h"
#include "engine/commands.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/thread_joins.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "server_manager_support.h"
#include "temp_env_support.h"

namespace qv {
namespace {

using namespace platform;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The budget of a diagnostics exchange: 500 ms of silence on the COM
// path, 50 s through the server.
constexpr int32_t kBudget = 500;
// Asked for: an interrupted exchange lets its worker be joined this soon.
constexpr auto kGiveWayLimit = 300ms;

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A worker running one exchange; what it gave back and whether it threw.
struct ExchangeWorker {
  std::atomic<int32_t> result{-100};
  std::atomic<bool> threw{false};
  std::atomic<bool> ended{false};
  boost::thread thread;

  void Start(QVDRVManager& manager) {
    thread = boost::thread([this, &manager] {
      try {
        result = manager.Execute(kBudget, CmdBit(Qry), {.showErrors = true});
      } catch (...) {
        threw = true;
      }
      ended = true;
    });
  }
  // Interrupts and joins; the time from the interruption to the join's return.
  Clock::duration Stop() {
    const Clock::time_point start = Clock::now();
    StopWorker(thread);
    return Clock::now() - start;
  }
};

bool BusyPairSent(const RecordingWindow& window) {
  const auto busy = window.Records(WM_QV_BUSY);
  return busy.size() == 2 && busy[0].wParam == 0 && busy[1].wParam == 1;
}

class ComExchangeInterrupt : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
    testing::internal::CaptureStdout();  // the engine's packet log
  }
  void TearDown() override {
    manager_.reset();
    if (emulator_) emulator_->Stop();
    testing::internal::GetCapturedStdout();
  }

  void Start(emu::Faults faults) {
    emu::EmulatorConfig config;
    config.key = std::string(kKeyLength, '0');
    config.faults = faults;
    emulator_ = std::make_unique<emu::PtyEmulator>(config);
    std::string error;
    ASSERT_TRUE(emulator_->Open(error)) << error;
    emulator_->Start();
    env_ = std::make_unique<test::ScopedEnv>("QV_COM7", emulator_->Path());
    manager_ = std::make_unique<QVDRVManager>(folder_.path(), window_.GetSafeHwnd());
    manager_->comPort = 7;
    ASSERT_TRUE(manager_->OpenPort());
    window_.Clear();
  }

  // The worker is inside its answer wait once the frame reached the controller.
  void StartInsideTheWait() {
    worker_.Start(*manager_);
    ASSERT_TRUE(WaitUntil([&] { return emulator_->BytesIn() > 0; }, 5000));
  }

  test::TempFolder folder_;
  RecordingWindow window_;
  ScopedMessageBoxAnswers boxes_;
  std::unique_ptr<emu::PtyEmulator> emulator_;
  std::unique_ptr<test::ScopedEnv> env_;
  std::unique_ptr<QVDRVManager> manager_;
  ExchangeWorker worker_;
};

TEST_F(ComExchangeInterrupt, SilentControllerGivesWayAtOnce) {
  emu::Faults faults;
  faults.silence = true;
  Start(faults);
  StartInsideTheWait();
  Sleep(50);  // well inside the 500 ms of silence
  const auto took = worker_.Stop();
  EXPECT_LT(took, kGiveWayLimit);
  EXPECT_EQ(worker_.result, kExchangeNoAnswer);
  EXPECT_FALSE(worker_.threw);
  EXPECT_TRUE(boxes_.Texts().empty());  // no "Контроллер не отвечает." for an owner that left
  EXPECT_TRUE(BusyPairSent(window_));
  EXPECT_EQ(manager_->GetExchangeState(), kExchangeFailed);
}

TEST_F(ComExchangeInterrupt, BabblingLineGivesWayAtOnce) {
  emu::Faults faults;
  faults.babble = true;
  Start(faults);
  StartInsideTheWait();
  // The noise keeps the exchange going past its budget of silence...
  Sleep(kBudget + 300);
  EXPECT_FALSE(worker_.ended);
  // ...and the interruption ends it.
  const auto took = worker_.Stop();
  EXPECT_LT(took, kGiveWayLimit);
  EXPECT_EQ(worker_.result, kExchangeNoAnswer);
  EXPECT_FALSE(worker_.threw);
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_TRUE(BusyPairSent(window_));
}

TEST_F(ComExchangeInterrupt, AnExchangeStartedAfterTheRequestSendsNothing) {
  emu::Faults faults;
  faults.silence = true;
  Start(faults);
  std::atomic<bool> go{false};
  std::atomic<int32_t> result{-100};
  boost::thread worker([&] {
    while (!go) std::this_thread::sleep_for(1ms);  // not an interruption point
    result = manager_->Execute(kBudget, CmdBit(Qry), {.showErrors = true});
  });
  worker.interrupt();
  go = true;
  const Clock::time_point start = Clock::now();
  JoinServing(worker);
  EXPECT_LT(Clock::now() - start, kGiveWayLimit);
  EXPECT_EQ(result, kExchangeNoAnswer);
  Sleep(100);
  EXPECT_EQ(emulator_->BytesIn(), 0u);
  EXPECT_TRUE(window_.Records().empty());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST(ExchangeInterruptRule, OnlyARequestedInterruptionCounts) {
  EXPECT_FALSE(ExchangeInterrupted());  // not a Boost thread
  EXPECT_TRUE(SleepUnlessInterrupted(20ms));
  std::atomic<bool> before{true}, after{false}, slept{true};
  std::atomic<long long> sleptMs{0};
  std::atomic<bool> go{false};
  boost::thread worker([&] {
    before = ExchangeInterrupted();
    while (!go) std::this_thread::sleep_for(1ms);
    boost::this_thread::disable_interruption off;  // seen all the same
    after = ExchangeInterrupted();
    const Clock::time_point start = Clock::now();
    slept = SleepUnlessInterrupted(10s);
    sleptMs = MsSince(start);
  });
  while (!worker.joinable()) std::this_thread::sleep_for(1ms);
  std::this_thread::sleep_for(20ms);
  worker.interrupt();
  go = true;
  worker.join();
  EXPECT_FALSE(before);
  EXPECT_TRUE(after);
  EXPECT_FALSE(slept);
  EXPECT_LT(sleptMs, 1000);
}

class ServerExchangeInterrupt : public test::ServerPathTest {};

TEST_F(ServerExchangeInterrupt, SilentControllerBehindTheServerGivesWayAtOnce) {
  Connect();
  OfferAndSelect(77);
  window.Clear();
  ExchangeWorker worker;
  worker.Start(*manager);
  ASSERT_TRUE(WaitFor([&] { return !Exchanges().empty(); }));
  Sleep(50);  // the server keeps silent; the budget would wait 50 s
  const auto took = worker.Stop();
  EXPECT_LT(took, kGiveWayLimit);
  EXPECT_EQ(worker.result, kExchangeNoAnswer);
  EXPECT_FALSE(worker.threw);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_TRUE(BusyPairSent(window));
  EXPECT_TRUE(Logged("Waiting interrupted: 3 77 8 3 " + std::to_string(CmdBit(Qry))));
  // The server link is untouched: the next exchange goes out as usual.
  EXPECT_TRUE(manager->IsServerRunning());
  EXPECT_EQ(manager->GetServerDeviceIds(), std::vector<int64_t>{77});
}

}  // namespace
}  // namespace qv
