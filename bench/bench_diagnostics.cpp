// The GSM diagnostics dialog against a controller paced to 115200 baud: per
// status cycle, the time beyond the worker's three 300 ms pauses next to the
// wire time of that cycle's own bytes (the controller in this process, its
// bytes counted as they pass); and the share of a core the program takes
// with the dialog open, the controller answering and silent (qv-emulator in
// a process of its own), in five samples of 15 s (QV_BENCH_IDLE_SECONDS),
// on each GSM model (3, 4, 5; silent, one dialog is every GSM model's). The
// same for the WiFi (213) and ST (223) dialogs, and for the oldest model's
// dialog (150), whose cycle is three exchanges and five waits of 300 ms.
// Goals: a cycle at most 10 % beyond its wire time (the median cycle; the
// 90th percentile 25 %, the oldest model's 10 %), and the median sample and
// the 90th percentile at most 0.6 % of a core. For 223 also ten displays
// with all eight outputs differing: their eight commands' time at most 10 %
// beyond their wire time (median; 90th percentile 25 %). And the whole
// program: the main dialog with its presence poll, then the GSM dialog it
// opens with Ctrl+D polling, both in this process, at most 0.6 % of a core
// with the dialog open. The packet log is off.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/main_dialog.h"
#include "bench/cpu_time.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "common/app_settings.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/wifi_diagnostics_dialog.h"
#include "link/connection_manager.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/hot_keys.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/diagnostics_ids.h"
#include "resources/oldest_diagnostics_ids.h"
#include "resources/tool_dialogs.h"
#include "support/emulated_com_port.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;
constexpr int kCycles = 12;
constexpr int kCpuSamples = 5;
constexpr double kGoalCpuPercent = 0.6;
constexpr double kPausesPerCycleMs = 3 * qv::kWorkerPauseMs;
constexpr int kCom = 7;

constexpr double kGoalBeyondWirePct = 10;
// The 90th percentile: no cycle or display stalls beyond this (the oldest
// model's cycle: kGoalBeyondWirePct).
constexpr double kGoalP90BeyondWirePct = 25;

// The time bytes take on the line.
double WireMs(uint64_t bytes) { return double(bytes) * kBitsPerByte * 1000.0 / kBaud; }

// An exchange's start as the window thread took it, at, with carried bytes
// already on the line since the last exchange ended at floor: set back by
// their wire time (the notices come unwaited).
Clock::time_point SetBack(Clock::time_point at, uint64_t carried, Clock::time_point floor) {
  return std::max(floor, at - std::chrono::duration_cast<Clock::duration>(
                                  std::chrono::duration<double, std::milli>(WireMs(carried))));
}

// qv-emulator as a child process: its first line is the terminal's path,
// its last the bytes it carried ("bytes IN OUT").
class EmulatorProcess {
 public:
  explicit EmulatorProcess(bool silent, const char* type = "5", const char* fw = "104") {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGTERM);  // a benchmark that dies leaves no emulator holding the pipe
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(QV_EMULATOR_PROGRAM, QV_EMULATOR_PROGRAM, "--type", type, "--fw", fw, "--id", "1234", "--key",
            "7777777777777777", "--throttle", "115200", silent ? "--silence" : static_cast<char*>(nullptr),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    in_ = fdopen(out[0], "r");
    char line[256] = {};
    if (in_ && fgets(line, sizeof line, in_)) {
      path_ = line;
      while (!path_.empty() && (path_.back() == '\n' || path_.back() == '\r')) path_.pop_back();
    }
  }
  ~EmulatorProcess() { Stop(); }
  const std::string& Path() const { return path_; }

  // Stops the program; the bytes it read and wrote.
  uint64_t Stop() {
    if (pid_ <= 0) return bytes_;
    kill(pid_, SIGTERM);
    unsigned long long in = 0, out = 0;
    char line[256] = {};
    while (in_ && fgets(line, sizeof line, in_)) {
      if (std::sscanf(line, "bytes %llu %llu", &in, &out) == 2) bytes_ = in + out;
    }
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    if (in_) fclose(in_);
    in_ = nullptr;
    return bytes_;
  }

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;
  std::string path_;
  uint64_t bytes_ = 0;
};

using qv::bench::ProcessCpuSeconds;
using qv::bench::QuietStdout;

// The window thread's own event loop, as the program runs it, for ms.
void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::string& Folder() {
  static std::string folder = [] {
    platform::EnsureApplication();
    char pattern[] = "/tmp/qv-bench-XXXXXX";
    std::string f = mkdtemp(pattern) ? pattern : "/tmp";
    setenv("QV_PROGRAM_DIR", f.c_str(), 1);
    return f;
  }();
  return folder;
}

// The controller of a dialog: qv-emulator in a process of its own, so that
// the processor figures leave its time out, or, where each cycle's wire time
// is wanted, an emulator in this process paced the same way, whose bytes
// are counted as they pass.
class Controller {
 public:
  Controller(bool silent, const char* type, const char* fw, bool counted) {
    if (!counted) {
      process_ = std::make_unique<EmulatorProcess>(silent, type, fw);
      return;
    }
    qv::emu::EmulatorConfig config = qv::test::DefaultKeyController(uint8_t(std::atoi(type)), uint32_t(std::atoi(fw)));
    config.faults.silence = silent;
    port_ = std::make_unique<qv::test::EmulatedComPort>(Folder() + "/ttyDiag", config);
    port_->SetThrottle(kBaud);
    plugged_ = port_->Plug();
  }
  const std::string& Path() const { return process_ ? process_->Path() : port_->Path(); }
  bool Counted() const { return port_ && plugged_; }
  // The bytes carried so far both ways (only when counted).
  uint64_t Bytes() const { return port_ ? port_->BytesIn() + port_->BytesOut() : 0; }

 private:
  std::unique_ptr<EmulatorProcess> process_;
  std::unique_ptr<qv::test::EmulatedComPort> port_;
  bool plugged_ = false;
};

// The main window's view of the exchanges: when each outermost one started,
// and the bytes carried by then. A start taken late is set back by the wire
// time of the bytes carried since the exchange before ended, the line being
// idle between exchanges; its bytes are those of that end.
class ExchangeClock : public platform::RecordingWindow {
 public:
  struct Start {
    Clock::time_point at;
    uint64_t bytes = 0;
  };
  explicit ExchangeClock(const Controller* controller = nullptr) {
    SetHandler(platform::WM_QV_BUSY, [this, controller](platform::WPARAM w, platform::LPARAM) {
      const uint64_t bytes = controller ? controller->Bytes() : 0;
      std::lock_guard<std::mutex> lock(mutex_);
      if (w == 0 && depth_++ == 0) starts_.push_back({SetBack(Clock::now(), bytes - endBytes_, endAt_), endBytes_});
      if (w == 1 && depth_ > 0 && --depth_ == 0) {
        endAt_ = Clock::now();
        endBytes_ = bytes;
      }
      return platform::LRESULT(0);
    });
  }
  std::vector<Start> Starts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return starts_;
  }

 private:
  mutable std::mutex mutex_;
  int depth_ = 0;
  std::vector<Start> starts_;
  Clock::time_point endAt_;  // the last exchange's end
  uint64_t endBytes_ = 0;
};

// Each cycle from starts[first] on, step exchanges long: how far its time
// beyond its pauses goes past the wire time of its own bytes, in per cent.
struct Cycles {
  std::vector<double> beyondMs, wireMs, overPct;
};
Cycles CyclesOf(const std::vector<ExchangeClock::Start>& starts, size_t first, size_t step, double pausesMs) {
  Cycles c;
  for (size_t i = first; i + step < starts.size(); i += step) {
    const double beyond = std::chrono::duration<double, std::milli>(starts[i + step].at - starts[i].at).count() -
                          pausesMs;
    const double wire = WireMs(starts[i + step].bytes - starts[i].bytes);
    c.beyondMs.push_back(beyond);
    c.wireMs.push_back(wire);
    c.overPct.push_back(wire > 0 ? (beyond - wire) / wire * 100.0 : 1e9);
  }
  return c;
}

// The cycles' figures; the goal holds for the median cycle and, p90Goal,
// the 90th percentile.
void CheckCycles(benchmark::State& state, const Cycles& c, const char* beyondName, const std::string& what,
                 double p90Goal = kGoalP90BeyondWirePct) {
  qv::bench::PutSamples(state, beyondName, c.beyondMs);
  qv::bench::PutSamples(state, "wire_ms", c.wireMs);
  qv::bench::PutSamples(state, "beyond_over_wire_pct", c.overPct);
  state.counters["cycles"] = double(c.overPct.size());
  state.counters["goal_pct"] = kGoalBeyondWirePct;
  state.counters["goal_p90_pct"] = p90Goal;
  qv::bench::CheckGoal(
      state, qv::bench::MedianAndP90AtMost(c.overPct, kGoalBeyondWirePct, p90Goal),
      what + " at most 10 % beyond its wire time (median), " + std::to_string(int(p90Goal)) + " % (90th percentile)");
}

// The newer models' dialogs: 192 on a GSM 5, 213 on a WiFi 5, 223 on an ST.
struct NewerModel {
  const char* type;
  const char* fw;
  std::function<std::unique_ptr<qv::CQV3TestDlg>(qv::QVDRVManager*)> make;
};

std::unique_ptr<qv::CQV3TestDlg> GsmDialog(qv::QVDRVManager* m) {
  return std::make_unique<qv::CQV3TestDlg>(m, false, 5, false);
}
const NewerModel kGsm{"5", "104", GsmDialog};
const NewerModel kGsm3{"3", "104", GsmDialog};
const NewerModel kGsm4{"4", "113", GsmDialog};
const NewerModel kWifi{"6", "108",
                       [](qv::QVDRVManager* m) { return std::make_unique<qv::CQVWifiTestDlg>(m, false, 5, false); }};
const NewerModel kSt{"7", "104",
                     [](qv::QVDRVManager* m) { return std::make_unique<qv::CQVSTTestDlg>(m, false, 5, false); }};

// The controller, the main window's clock, a manager on the controller's
// port and the dialog make opens on it.
template <class Dialog>
struct DialogOnController {
  DialogOnController(bool silent, const char* type, const char* fw, bool counted,
                     const std::function<std::unique_ptr<Dialog>(qv::QVDRVManager*)>& make)
      : emulator(silent, type, fw, counted), clock(&emulator) {
    setenv("QV_COM7", emulator.Path().c_str(), 1);
    manager = std::make_unique<qv::QVDRVManager>(Folder(), clock.GetSafeHwnd());
    manager->comPort = kCom;
    manager->baudIndex = 1;  // 115200
    manager->GetContext().PacketLogOff = 1;
    manager->OpenPort();
    dialog = make(manager.get());
    dialog->Create();
  }
  ~DialogOnController() {
    dialog.reset();
    manager.reset();
  }

  Controller emulator;
  ExchangeClock clock;
  platform::ScopedMessageBoxAnswers boxes;
  std::unique_ptr<qv::QVDRVManager> manager;
  std::unique_ptr<Dialog> dialog;
};

struct Setup : DialogOnController<qv::CQV3TestDlg> {
  explicit Setup(bool silent, const NewerModel& model = kGsm, bool counted = false)
      : DialogOnController(silent, model.type, model.fw, counted, model.make) {}
  bool Answered() const {
    return !platform::GetDlgItemText(dialog->GetSafeHwnd(), resources::diag::kBootVersionText).empty() &&
           platform::GetWindowText(dialog->GetSafeHwnd()) != qv::kNoConnectionTitle;
  }
};

// One counted run of a setup: its cycles from exchange first on, step
// exchanges each, once wanted exchanges have started; false, the run
// skipped, where the controller did not answer or too few cycles came.
template <class CountedSetup>
bool CountedCycles(benchmark::State& state, CountedSetup& setup, size_t wanted, size_t first, size_t step,
                   double pausesMs, Cycles& cycles) {
  if (!setup.emulator.Counted() || !platform::WaitUntil([&] { return setup.Answered(); }, 10000)) {
    state.SkipWithError("the controller did not answer");
    return false;
  }
  platform::WaitUntil([&] { return setup.clock.Starts().size() >= wanted; }, 60000);
  const std::vector<ExchangeClock::Start> starts = setup.clock.Starts();
  setup.dialog.reset();
  cycles = CyclesOf(starts, first, step, pausesMs);
  if (cycles.overPct.size() < size_t(kCycles)) {
    state.SkipWithError("too few cycles");
    return false;
  }
  return true;
}

void StatusCycleBeyondItsPauses(benchmark::State& state, const NewerModel& model) {
  QuietStdout quiet;
  Cycles cycles;
  for (auto _ : state) {
    Setup setup(false, model, true);
    // From the second status on: the first one carries the authorisation.
    if (!CountedCycles(state, setup, size_t(kCycles + 2), 1, 1, kPausesPerCycleMs, cycles)) break;
    state.SetIterationTime(qv::bench::Median(cycles.beyondMs) / 1000.0);
  }
  if (!cycles.overPct.empty()) CheckCycles(state, cycles, "beyond_pauses_ms", "a status cycle");
}
void BM_StatusCycleBeyondItsPauses(benchmark::State& state) { StatusCycleBeyondItsPauses(state, kGsm); }
void BM_WifiStatusCycleBeyondItsPauses(benchmark::State& state) { StatusCycleBeyondItsPauses(state, kWifi); }
void BM_StStatusCycleBeyondItsPauses(benchmark::State& state) { StatusCycleBeyondItsPauses(state, kSt); }
BENCHMARK(BM_StatusCycleBeyondItsPauses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WifiStatusCycleBeyondItsPauses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_StStatusCycleBeyondItsPauses)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// This process's share of one core while the window thread runs its loop,
// kCpuSamples idle samples, in per cent.
std::vector<double> CpuSamples() {
  std::vector<double> pct;
  for (int i = 0; i < kCpuSamples; ++i) {
    const double cpu0 = ProcessCpuSeconds();
    const auto wall0 = Clock::now();
    RunEventLoop(qv::bench::IdleSampleSeconds() * 1000);
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    pct.push_back((ProcessCpuSeconds() - cpu0) / wall * 100.0);
  }
  return pct;
}

// The samples' figures, and the goal: the median sample and the 90th
// percentile at most 0.6 % of a core.
void CheckCpu(benchmark::State& state, const char* name, const std::vector<double>& pct, const std::string& what) {
  qv::bench::PutSamples(state, name, pct);
  state.counters[std::string(name) + "_goal"] = kGoalCpuPercent;
  state.counters["sample_s"] = qv::bench::IdleSampleSeconds();
  qv::bench::CheckGoal(
      state, qv::bench::MedianAndP90AtMost(pct, kGoalCpuPercent),
      what + " at most 0.6 % of one core (median and 90th percentile of " + std::to_string(pct.size()) + " samples)");
}

// The CPU time of the open dialog, made by makeSetup.
template <class MakeSetup>
void MeasureCpuPerMinute(benchmark::State& state, bool silent, MakeSetup makeSetup) {
  QuietStdout quiet;
  std::vector<double> pct;
  for (auto _ : state) {
    auto setup = makeSetup();
    if (!silent && !platform::WaitUntil([&] { return setup->Answered(); }, 10000)) {
      state.SkipWithError("the controller did not answer");
      break;
    }
    if (silent && !platform::WaitUntil([&] { return setup->clock.Starts().size() >= 2; }, 10000)) {
      state.SkipWithError("the worker did not poll");
      break;
    }
    const auto wall0 = Clock::now();
    pct = CpuSamples();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - wall0).count());
    if (!silent && !setup->Answered()) {
      state.SkipWithError("the controller stopped answering");
      return;
    }
  }
  state.counters["cpu_ms_per_min"] = qv::bench::Median(pct) * 600.0;
  CheckCpu(state, "cpu_pct", pct, silent ? "the open dialog, its controller silent," : "the open dialog");
}

void CpuPerMinute(benchmark::State& state, bool silent, const NewerModel& model = kGsm) {
  MeasureCpuPerMinute(state, silent, [&] { return std::make_unique<Setup>(silent, model); });
}

void BM_DialogOpenCpuPerMinute_Answering(benchmark::State& state) { CpuPerMinute(state, false); }
void BM_DialogOpenCpuPerMinute_Silent(benchmark::State& state) { CpuPerMinute(state, true); }
void BM_Gsm3DialogCpuPerMinute_Answering(benchmark::State& state) { CpuPerMinute(state, false, kGsm3); }
void BM_Gsm4DialogCpuPerMinute_Answering(benchmark::State& state) { CpuPerMinute(state, false, kGsm4); }
BENCHMARK(BM_DialogOpenCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DialogOpenCpuPerMinute_Silent)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Gsm3DialogCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Gsm4DialogCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

void BM_WifiDialogCpuPerMinute_Answering(benchmark::State& state) { CpuPerMinute(state, false, kWifi); }
void BM_WifiDialogCpuPerMinute_Silent(benchmark::State& state) { CpuPerMinute(state, true, kWifi); }
void BM_StDialogCpuPerMinute_Answering(benchmark::State& state) { CpuPerMinute(state, false, kSt); }
void BM_StDialogCpuPerMinute_Silent(benchmark::State& state) { CpuPerMinute(state, true, kSt); }
BENCHMARK(BM_WifiDialogCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_WifiDialogCpuPerMinute_Silent)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StDialogCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StDialogCpuPerMinute_Silent)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// Dialog 223 on an in-process ST controller paced to 115200 baud with all
// eight outputs on: once the boxes have followed them, all eight are
// unticked, and the next display sends eight SetTlmetry. Their time from the
// first command's start to the last one's end, next to the wire time of the
// bytes they carried. The notices come unwaited: the window thread may take
// the first command's start after the controller has read its request. So
// the bytes are counted from the end of the exchange before, which the
// worker's waited read of the boxes puts ahead of that request (the line is
// idle between exchanges), and the start is set back by the wire time of the
// bytes already carried when it was taken.
class CommandClock : public platform::RecordingWindow {
 public:
  explicit CommandClock(qv::test::EmulatedComPort& port) : port_(port) {
    SetHandler(platform::WM_QV_BUSY, [this](platform::WPARAM w, platform::LPARAM) {
      const uint64_t bytes = port_.BytesIn() + port_.BytesOut();
      size_t words = 0;
      port_.With([&](qv::emu::ControllerEmulator& e) { words = e.TlmetryWords().size(); });
      std::lock_guard<std::mutex> lock(mutex_);
      if (w == 0 && depth_++ == 0) {
        start_ = {Clock::now(), bytes, words};
      } else if (w == 1 && depth_ > 0 && --depth_ == 0) {
        const Mark end{Clock::now(), bytes, words};
        if (words == before_.words) {
          if (commands_ == 0) before_ = end;
        } else if (words > last_.words) {
          if (commands_ == 0) firstAt_ = SetBack(start_.at, start_.bytes - before_.bytes, before_.at);
          commands_ = int(words - before_.words);
          last_ = end;
        }
      }
      return platform::LRESULT(0);
    });
  }
  int Commands() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }
  double CommandsMs() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::chrono::duration<double, std::milli>(last_.at - firstAt_).count();
  }
  uint64_t CommandBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_.bytes - before_.bytes;
  }

 private:
  struct Mark {
    Clock::time_point at;
    uint64_t bytes = 0;
    size_t words = 0;
  };
  qv::test::EmulatedComPort& port_;
  mutable std::mutex mutex_;
  int depth_ = 0;
  Mark start_;          // the last exchange's start
  Mark before_, last_;  // the end of the exchange before the commands, of the last one
  Clock::time_point firstAt_;
  int commands_ = 0;
};

// One display of the eight commands on a dialog of its own: their time and
// the wire time of their bytes; false, the run skipped, where it failed.
bool EightOutputCommands(benchmark::State& state, double& ms, double& wire) {
  constexpr int kOutputs = 8;
  const std::string tty = Folder() + "/ttyST";
  qv::emu::EmulatorConfig config = qv::test::DefaultKeyController(7, 104);
  for (int out = 1; out <= kOutputs; ++out) config.hw.stateWord |= 1u << (7 + out);
  qv::test::EmulatedComPort port(tty, config);
  port.SetThrottle(kBaud);
  if (!port.Plug()) {
    state.SkipWithError("no pseudo-terminal");
    return false;
  }
  setenv("QV_COM7", tty.c_str(), 1);
  CommandClock clock(port);
  platform::ScopedMessageBoxAnswers boxes;
  auto manager = std::make_unique<qv::QVDRVManager>(Folder(), clock.GetSafeHwnd());
  manager->comPort = kCom;
  manager->baudIndex = 1;  // 115200
  manager->OpenPort();
  auto dialog = std::make_unique<qv::CQVSTTestDlg>(manager.get(), false, 5, false);
  dialog->Create();
  const platform::HWND h = dialog->GetSafeHwnd();
  const int boxIds[kOutputs] = {resources::diag::kStOut1Box, resources::diag::kStOut2Box, resources::diag::kStOut3Box,
                                resources::diag::kStOut4Box, resources::diag::kStOut5Box, resources::diag::kStOut6Box,
                                resources::diag::kStOut7Box, resources::diag::kStOut8Box};
  const auto allTicked = [&] {
    for (int id : boxIds)
      if (platform::IsDlgButtonChecked(h, id) != platform::BST_CHECKED) return false;
    return true;
  };
  if (!platform::WaitUntil(allTicked, 10000)) {
    state.SkipWithError("the boxes did not follow the outputs");
    return false;
  }
  for (int id : boxIds) platform::CheckDlgButton(h, id, platform::BST_UNCHECKED);
  const bool sent = platform::WaitUntil([&] { return clock.Commands() >= kOutputs; }, 20000);
  dialog.reset();
  manager.reset();
  if (!sent || clock.Commands() != kOutputs) {
    state.SkipWithError("not eight output commands in one display");
    return false;
  }
  ms = clock.CommandsMs();
  wire = WireMs(clock.CommandBytes());
  return true;
}

// Ten displays after one that is not counted: the first one after other
// benchmarks runs slow, on memory the process touches anew.
void BM_StEightOutputCommandsBesideTheirWireTime(benchmark::State& state) {
  QuietStdout quiet;
  std::vector<double> commandsMs, wireMs, beyondPct;
  double ms = 0, wire = 0;
  if (!EightOutputCommands(state, ms, wire)) return;
  for (auto _ : state) {
    if (!EightOutputCommands(state, ms, wire)) break;
    commandsMs.push_back(ms);
    wireMs.push_back(wire);
    beyondPct.push_back(wire > 0 ? (ms - wire) / wire * 100.0 : 1e9);
    state.SetIterationTime(ms / 1000.0);
  }
  if (beyondPct.size() != size_t(state.iterations())) return;
  qv::bench::PutSamples(state, "commands_ms", commandsMs);
  qv::bench::PutSamples(state, "wire_ms", wireMs);
  qv::bench::PutSamples(state, "beyond_wire_pct", beyondPct);
  state.counters["goal_pct"] = kGoalBeyondWirePct;
  state.counters["goal_p90_pct"] = kGoalP90BeyondWirePct;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(beyondPct, kGoalBeyondWirePct, kGoalP90BeyondWirePct),
                       "eight output commands at most 10 % beyond their wire time (median), 25 % (90th percentile)");
}
BENCHMARK(BM_StEightOutputCommandsBesideTheirWireTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Dialog 150 on a type 0 controller, with StopGPRSmode: status, statistics
// and GprsFreeze per cycle.
constexpr int kOldestExchangesPerCycle = 3;
constexpr double kOldestWaitsPerCycleMs = 5 * qv::kOldestWaitMs;

struct OldestSetup : DialogOnController<qv::CTestDlg> {
  explicit OldestSetup(bool silent, bool counted = false)
      : DialogOnController(silent, "0", "104", counted,
                           [](qv::QVDRVManager* m) { return std::make_unique<qv::CTestDlg>(m, false, 5, true); }) {}
  bool Answered() const {
    return !platform::GetDlgItemText(dialog->GetSafeHwnd(), resources::oldest_diag::kRunTimeText).empty();
  }
};

void BM_OldestCycleBeyondItsWaits(benchmark::State& state) {
  QuietStdout quiet;
  Cycles cycles;
  for (auto _ : state) {
    OldestSetup setup(false, true);
    const size_t wanted = size_t(kCycles * kOldestExchangesPerCycle + 2);
    // From the first status on (the second exchange): the profile read and
    // the authorisation come before it.
    if (!CountedCycles(state, setup, wanted, 1, kOldestExchangesPerCycle, kOldestWaitsPerCycleMs, cycles)) break;
    state.SetIterationTime(qv::bench::Median(cycles.beyondMs) / 1000.0);
  }
  if (!cycles.overPct.empty()) CheckCycles(state, cycles, "beyond_waits_ms", "a cycle", kGoalBeyondWirePct);
}
BENCHMARK(BM_OldestCycleBeyondItsWaits)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void OldestCpuPerMinute(benchmark::State& state, bool silent) {
  MeasureCpuPerMinute(state, silent, [&] { return std::make_unique<OldestSetup>(silent); });
}

void BM_OldestDialogCpuPerMinute_Answering(benchmark::State& state) { OldestCpuPerMinute(state, false); }
void BM_OldestDialogCpuPerMinute_Absent(benchmark::State& state) { OldestCpuPerMinute(state, true); }
BENCHMARK(BM_OldestDialogCpuPerMinute_Answering)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_OldestDialogCpuPerMinute_Absent)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

// The whole program: the main dialog on COM1 at 115200 with its presence
// poll, then the GSM diagnostics dialog it opens on Ctrl+D, polling; the CPU
// time of this process (both dialogs; the controller is a process of its
// own) per minute, each beside the other.
void BM_DialogWithTheMainDialogCpuPerMinute(benchmark::State& state) {
  QuietStdout quiet;
  std::vector<double> mainPct, withDialogPct;
  for (auto _ : state) {
    EmulatorProcess emulator(false);
    const std::string data = Folder() + "/data";
    setenv("QV_DATA_DIR", data.c_str(), 1);
    setenv("QV_COM1", emulator.Path().c_str(), 1);
    {
      qv::CAppSettings settings(Folder());
      settings.ReadSettings();
      settings.COM = 1;
      settings.BAUD = 1;  // 115200
      settings.WriteSettings();
    }
    platform::ScopedMessageBoxAnswers boxes;
    auto main = std::make_unique<qv::CQuorvelRSetupDlg>();
    if (!main->Create() || !platform::WaitUntil([&] { return main->StartupDone() && main->PollRunning(); }, 20000) ||
        !platform::WaitUntil([&] { return main->LinkFlag(); }, 10000)) {
      state.SkipWithError("the main dialog did not find the controller");
      break;
    }
    main->Manager()->GetContext().PacketLogOff = 1;
    mainPct = CpuSamples();
    bool opened = false, answered = false;
    {
      platform::ScopedModalHook hook([&](platform::CDialog& d) {
        opened = d.Template().id == resources::kGsmDiagnosticsDialog;
        const platform::HWND h = d.GetSafeHwnd();
        answered = platform::WaitUntil(
            [&] { return !platform::GetDlgItemText(h, resources::diag::kBootVersionText).empty(); }, 10000);
        if (opened && answered) {
          const auto wall0 = Clock::now();
          withDialogPct = CpuSamples();
          state.SetIterationTime(std::chrono::duration<double>(Clock::now() - wall0).count());
          answered = !platform::GetDlgItemText(h, resources::diag::kBootVersionText).empty() &&
                     platform::GetWindowText(h) != qv::kNoConnectionTitle;
        }
        platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(platform::IDCANCEL, platform::BN_CLICKED),
                              0);
      });
      platform::SendMessage(main->GetSafeHwnd(), platform::WM_HOTKEY, platform::GlobalAddAtom("Ctrl-D"), 0);
    }
    main.reset();
    unsetenv("QV_COM1");
    if (!opened || !answered) {
      state.SkipWithError(opened ? "the diagnostics dialog did not keep its controller" : "no diagnostics dialog");
      break;
    }
  }
  qv::bench::PutSamples(state, "main_dialog_cpu_pct", mainPct);
  state.counters["with_dialog_cpu_ms_per_min"] = qv::bench::Median(withDialogPct) * 600.0;
  CheckCpu(state, "with_dialog_cpu_pct", withDialogPct, "the diagnostics dialog opened by the main dialog");
}
BENCHMARK(BM_DialogWithTheMainDialogCpuPerMinute)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
