// The whole program: build/quorvel-setup started as a process of its own
// (offscreen, fresh program and data folders, the controller emulated on a
// pseudo-terminal by this process at the program's 57600 baud). Measured:
// the time from the start of the process to its first shown window, the
// main dialog (the program says so on standard error when QV_REPORT_SHOWN
// is set; goal at most 0.15 s, medians), beside a Qt widgets hello world
// started the same way in the same run; the resident memory once the
// start-up read is over and the presence poll runs, the map never opened
// (goal at most 60 MB; the web engine must not be mapped); and the CPU time
// of the process while it idles in its own event loop with the presence
// poll running (60 s, or QV_BENCH_IDLE_SECONDS), read from /proc/<pid>/stat,
// beside the goal of 0.5 % of one core. QV_BENCH_PROGRAM names another build
// of the program to compare with.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_bench.h"
#include "emulator/pty_emulator.h"
#include "engine/commands.h"
#include "link/device_key.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kShownLine = ": window shown";  // after the program's name
constexpr int kProgramBaud = 57600;  // the settings' default
constexpr int kShownTimeoutSeconds = 20;
constexpr double kGoalIdleCpuPercent = 0.5;
constexpr double kPollPeriodSeconds = 0.75;
constexpr double kGoalStartSeconds = 0.15;
constexpr double kGoalRssMb = 60;
constexpr int kStarts = 7;

int IdleSeconds() {
  const char* text = std::getenv("QV_BENCH_IDLE_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

class TempFolder {
 public:
  TempFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/qv-bench-XXXXXX";
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The emulated controller the program finds on its COM1.
struct Controller {
  Controller() : emulator(Config()) {
    std::string error;
    ok = emulator.Open(error);
    if (!ok) return;
    emulator.SetThrottle(kProgramBaud);
    emulator.Start();
  }
  ~Controller() { emulator.Stop(); }
  static qv::emu::EmulatorConfig Config() {
    qv::emu::EmulatorConfig config;
    config.devType = 5;
    config.fw = 104;
    config.id = 1234;
    config.key = qv::kDefaultDeviceKey;
    return config;
  }
  int HwInfoFrames() {
    const qv::emu::EmulatorStats stats = emulator.Stats();
    return (stats.commandsSeen & qv::CmdBit(qv::GetHwInfo)) ? stats.commandFrames : 0;
  }

  qv::emu::PtyEmulator emulator;
  bool ok = false;
};

// quorvel-setup as a child process: standard output (the packet log) to
// /dev/null, standard error read here for the shown line.
class Program {
 public:
  // program: the path to start; empty for quorvel-setup (or QV_BENCH_PROGRAM).
  Program(const std::string& folder, const std::string& port, std::string program = {}) {
    const std::string data = folder + "/data";
    std::filesystem::create_directories(data);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "QT_QPA_PLATFORM" || name == "QV_PROGRAM_DIR" || name == "QV_DATA_DIR" || name == "QV_COM1" ||
          name == "QV_REPORT_SHOWN" || name == "QV_DEBUG_TRACE")
        continue;
      env.push_back(entry);
    }
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("QV_PROGRAM_DIR=" + folder);
    env.push_back("QV_DATA_DIR=" + data);
    env.push_back("QV_COM1=" + port);
    env.push_back("QV_REPORT_SHOWN=1");
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    const char* other = std::getenv("QV_BENCH_PROGRAM");
    if (program.empty()) program = other && *other ? other : QV_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    started_ = Clock::now();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (pid_ <= 0) {
      close(err[0]);
      return;
    }
    reader_ = std::thread([this, fd = err[0]] { ReadStandardError(fd); });
  }

  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      for (int i = 0; i < 300 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(10000);
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (reader_.joinable()) reader_.join();  // the pipe ends with the process
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Seconds from the start to the shown line; negative when it did not come.
  double WaitShown() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::seconds(kShownTimeoutSeconds), [this] { return shown_ || ended_; }))
      return -1;
    return shown_ ? std::chrono::duration<double>(shownAt_ - started_).count() : -1;
  }

  std::string Errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  void ReadStandardError(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      const auto now = Clock::now();
      pending.append(buffer, size_t(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        const std::string line = pending.substr(0, end);
        std::lock_guard<std::mutex> lock(mutex_);
        const std::string shownLine = kShownLine;
        const bool shownSaid = line.size() > shownLine.size() &&
                               line.compare(line.size() - shownLine.size(), shownLine.size(), shownLine) == 0;
        if (shownSaid && !shown_) {
          shown_ = true;
          shownAt_ = now;
          cv_.notify_all();
        } else if (errors_.size() < 8192) {
          errors_ += line + "\n";
        }
      }
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
  }

  pid_t pid_ = -1;
  Clock::time_point started_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool shown_ = false;
  bool ended_ = false;
  Clock::time_point shownAt_;
  std::string errors_;
};

// The fields of /proc/<pid>/stat after the command name, from field 3 on.
std::vector<std::string> StatFields(const std::string& path) {
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  const size_t close = text.rfind(')');
  std::vector<std::string> fields;
  if (close == std::string::npos) return fields;
  std::istringstream rest(text.substr(close + 1));
  for (std::string field; rest >> field;) fields.push_back(field);
  return fields;
}

// User and system CPU seconds of the whole process; negative when unread.
double ProcessCpuSeconds(pid_t pid) {
  const std::vector<std::string> f = StatFields("/proc/" + std::to_string(pid) + "/stat");
  if (f.size() < 13) return -1;
  const double ticks = double(std::stoull(f[11]) + std::stoull(f[12]));  // utime, stime
  return ticks / double(sysconf(_SC_CLK_TCK));
}

// A number field of /proc/<pid>/status or /proc/<pid>/task/<tid>/status.
long StatusField(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, name.size() + 1, name + ":") == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

// Context switches of the window thread (the process's first thread): each
// is one time it went to sleep or was put off, about once per wake.
long WindowThreadSwitches(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status";
  const long voluntary = StatusField(path, "voluntary_ctxt_switches");
  const long forced = StatusField(path, "nonvoluntary_ctxt_switches");
  return voluntary < 0 || forced < 0 ? -1 : voluntary + forced;
}

void Fail(benchmark::State& state, const std::string& what, Program& program) {
  const std::string errors = program.Errors();
  if (!errors.empty()) std::fprintf(stderr, "quorvel-setup said:\n%s", errors.c_str());
  state.SkipWithError(what.c_str());
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Seconds from the start to the first shown window of program (empty: the
// program measured), on a controller of its own; negative on failure.
double StartToShown(benchmark::State& state, const std::string& program) {
  Controller controller;
  TempFolder folder;
  if (!controller.ok || folder.Path().empty()) {
    state.SkipWithError("no emulator or temporary folder");
    return -1;
  }
  Program process(folder.Path(), controller.emulator.Path(), program);
  if (!process.Started()) {
    state.SkipWithError("the program did not start");
    return -1;
  }
  const double shown = process.WaitShown();
  if (shown < 0) Fail(state, "no window was shown", process);
  return shown;
}

// Turn about: the program, then the hello world, each started kStarts times.
void BM_ProgramStartToShownWindow(benchmark::State& state) {
  std::vector<double> program, hello;
  for (auto _ : state) {
    const double p = StartToShown(state, {});
    const double h = p < 0 ? -1 : StartToShown(state, QV_HELLO_PROGRAM);
    if (p < 0 || h < 0) return;
    program.push_back(p);
    hello.push_back(h);
    state.SetIterationTime(p);
  }
  const double median = Median(program);
  const double helloMedian = Median(hello);
  state.counters["start_ms"] = median * 1000.0;
  state.counters["start_max_ms"] = *std::max_element(program.begin(), program.end()) * 1000.0;
  state.counters["hello_ms"] = helloMedian * 1000.0;
  state.counters["over_hello_ms"] = (median - helloMedian) * 1000.0;
  state.counters["goal_ms"] = kGoalStartSeconds * 1000.0;
  qv::bench::CheckGoal(state, median <= kGoalStartSeconds, "the main dialog shown within 0.15 s of the start");
}
BENCHMARK(BM_ProgramStartToShownWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(kStarts);

// Whether the process maps a library whose path holds name.
bool Maps(pid_t pid, const std::string& name) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(in, line);)
    if (line.find(name) != std::string::npos) return true;
  return false;
}

// The program started, its start-up read over and its presence poll
// running two periods; false (with the error set) otherwise.
bool StartedAndPolling(benchmark::State& state, Controller& controller, Program& program) {
  if (!program.Started() || program.WaitShown() < 0) {
    Fail(state, "no window was shown", program);
    return false;
  }
  // The start-up read is over once the poll asks for the hardware
  // information; two more poll periods let the start settle.
  const auto deadline = Clock::now() + std::chrono::seconds(kShownTimeoutSeconds);
  while (controller.HwInfoFrames() == 0 && Clock::now() < deadline) usleep(20000);
  if (controller.HwInfoFrames() == 0) {
    Fail(state, "the presence poll did not start", program);
    return false;
  }
  usleep(useconds_t(2 * kPollPeriodSeconds * 1e6));
  return true;
}

void BM_ProgramResidentMemory(benchmark::State& state) {
  double rssMb = 0, helloMb = 0;
  bool webEngine = false;
  for (auto _ : state) {
    Controller controller;
    TempFolder folder;
    if (!controller.ok || folder.Path().empty()) {
      state.SkipWithError("no emulator or temporary folder");
      return;
    }
    Program program(folder.Path(), controller.emulator.Path());
    if (!StartedAndPolling(state, controller, program)) return;
    const std::string status = "/proc/" + std::to_string(program.Pid()) + "/status";
    rssMb = double(StatusField(status, "VmRSS")) / 1024.0;
    webEngine = Maps(program.Pid(), "WebEngine");
    if (!program.Running() || rssMb <= 0) {
      Fail(state, "quorvel-setup ended", program);
      return;
    }
    Program hello(folder.Path(), controller.emulator.Path(), QV_HELLO_PROGRAM);
    if (hello.WaitShown() >= 0) {
      usleep(200000);
      helloMb = double(StatusField("/proc/" + std::to_string(hello.Pid()) + "/status", "VmRSS")) / 1024.0;
    }
  }
  state.counters["rss_mb"] = rssMb;
  state.counters["hello_rss_mb"] = helloMb;
  state.counters["web_engine_mapped"] = webEngine ? 1 : 0;
  state.counters["goal_mb"] = kGoalRssMb;
  qv::bench::CheckGoal(state, rssMb <= kGoalRssMb && !webEngine,
                       "at most 60 MB resident with a controller, the web engine not mapped");
}
BENCHMARK(BM_ProgramResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ProgramIdleCpu(benchmark::State& state) {
  const int seconds = IdleSeconds();
  for (auto _ : state) {
    Controller controller;
    TempFolder folder;
    if (!controller.ok || folder.Path().empty()) {
      state.SkipWithError("no emulator or temporary folder");
      return;
    }
    Program program(folder.Path(), controller.emulator.Path());
    if (!StartedAndPolling(state, controller, program)) return;

    const pid_t pid = program.Pid();
    const double cpu0 = ProcessCpuSeconds(pid);
    const long switches0 = WindowThreadSwitches(pid);
    const int frames0 = controller.HwInfoFrames();
    const auto wall0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const double cpu1 = ProcessCpuSeconds(pid);
    const long switches1 = WindowThreadSwitches(pid);
    const int frames1 = controller.HwInfoFrames();
    const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
    const long rssKb = StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");

    if (!program.Running() || cpu0 < 0 || cpu1 < 0 || switches0 < 0 || switches1 < 0) {
      Fail(state, "quorvel-setup ended while idle", program);
      return;
    }
    // A poll that stopped would make the figure look good.
    const int polls = frames1 - frames0;
    if (polls < int(wall / kPollPeriodSeconds / 2)) {
      Fail(state, "the presence poll did not keep polling", program);
      return;
    }
    state.SetIterationTime(wall);
    state.counters["cpu_pct"] = (cpu1 - cpu0) / wall * 100.0;
    state.counters["goal_pct"] = kGoalIdleCpuPercent;
    state.counters["polls"] = polls;
    state.counters["gui_wakes_per_poll"] = double(switches1 - switches0) / polls;
    state.counters["rss_mb"] = double(rssKb) / 1024.0;
    const double cpuPct = (cpu1 - cpu0) / wall * 100.0;
    qv::bench::CheckGoal(state, cpuPct <= kGoalIdleCpuPercent, "at most 0.5 % of one core while idle");
  }
}
BENCHMARK(BM_ProgramIdleCpu)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
