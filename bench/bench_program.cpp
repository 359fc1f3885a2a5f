// The whole program: build/quorvel-setup started as a process of its own
// (fresh program and data folders, the controller emulated on a
// pseudo-terminal by this process at the program's 57600 baud), on the
// offscreen platform and on xcb against an X server of the benchmark's own
// (Xvfb), as on a user's desktop. Measured on each, every figure the median
// of several samples with its spread (_p90, _min, _max): the time from the
// start of the process to its first shown window, the main dialog (the
// program says so on standard error when QV_REPORT_SHOWN is set), beside a
// Qt widgets hello dialog started the same way in the same run (goal: at
// most 60 ms over it); the resident memory once the start-up read is over
// and the presence poll runs, the map never opened (goal at most 60 MB;
// neither the web engine nor a GL driver may be mapped); and the CPU time of
// the process while it idles in its own event loop with the presence poll
// running (samples of 15 s, or QV_BENCH_IDLE_SECONDS), read from
// /proc/<pid>/stat, beside the goal of 0.5 % of one core. QV_BENCH_PROGRAM
// names another build of the program to compare with.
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
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/x_server.h"
#include "emulator/pty_emulator.h"
#include "engine/commands.h"
#include "link/device_key.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kShownLine = ": window shown";  // after the program's name
constexpr int kProgramBaud = 57600;  // the settings' default
constexpr int kShownTimeoutSeconds = 20;
constexpr double kGoalIdleCpuPercent = 0.5;
constexpr double kPollPeriodSeconds = 0.75;
constexpr double kGoalOverHelloSeconds = 0.06;
constexpr double kGoalRssMb = 60;
constexpr int kStarts = 7;
constexpr int kRssSamples = 5;
constexpr int kIdleSamples = 5;

int IdleSeconds() {
  const char* text = std::getenv("QV_BENCH_IDLE_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 15;
}

enum class Platform { kOffscreen, kXcb };

// The environment of a program on platform: DISPLAY for xcb only, so that
// the offscreen platform reaches no X server either; empty when the X
// server could not be started.
std::vector<std::string> PlatformEnvironment(Platform platform) {
  if (platform == Platform::kOffscreen) return {"QT_QPA_PLATFORM=offscreen"};
  static const qv::bench::XServer server;  // one for the whole run
  if (server.Display().empty()) return {};
  return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.Display()};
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
  Program(Platform platform, const std::string& folder, const std::string& port, std::string program = {}) {
    const std::vector<std::string> platformEnv = PlatformEnvironment(platform);
    if (platformEnv.empty()) return;
    const std::string data = folder + "/data";
    std::filesystem::create_directories(data);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      if (name == "QT_QPA_PLATFORM" || name == "DISPLAY" || name == "XAUTHORITY" || name == "WAYLAND_DISPLAY" ||
          name == "QV_PROGRAM_DIR" || name == "QV_DATA_DIR" || name == "QV_COM1" || name == "QV_REPORT_SHOWN" ||
          name == "QV_DEBUG_TRACE")
        continue;
      env.push_back(entry);
    }
    env.insert(env.end(), platformEnv.begin(), platformEnv.end());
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

// Seconds from the start to the first shown window of program (empty: the
// program measured), on a controller of its own; negative on failure.
double StartToShown(benchmark::State& state, Platform platform, const std::string& program) {
  Controller controller;
  TempFolder folder;
  if (!controller.ok || folder.Path().empty()) {
    state.SkipWithError("no emulator or temporary folder");
    return -1;
  }
  Program process(platform, folder.Path(), controller.emulator.Path(), program);
  if (!process.Started()) {
    state.SkipWithError("the program did not start (or no X server)");
    return -1;
  }
  const double shown = process.WaitShown();
  if (shown < 0) Fail(state, "no window was shown", process);
  return shown;
}

// Turn about: the program, then the hello dialog, each started kStarts times.
void BM_ProgramStartToShownWindow(benchmark::State& state, Platform platform) {
  std::vector<double> program, hello, over;
  for (auto _ : state) {
    for (int i = 0; i < kStarts; ++i) {
      const double p = StartToShown(state, platform, {});
      const double h = p < 0 ? -1 : StartToShown(state, platform, QV_HELLO_PROGRAM);
      if (p < 0 || h < 0) return;
      program.push_back(p);
      hello.push_back(h);
      over.push_back(p - h);
    }
  }
  qv::bench::PutSamples(state, "start_ms", program, 1000.0);
  qv::bench::PutSamples(state, "hello_ms", hello, 1000.0);
  qv::bench::PutSamples(state, "pair_over_ms", over, 1000.0);
  const double overHello = qv::bench::Median(program) - qv::bench::Median(hello);
  state.counters["over_hello_ms"] = overHello * 1000.0;
  state.counters["goal_over_ms"] = kGoalOverHelloSeconds * 1000.0;
  qv::bench::CheckGoal(state, overHello <= kGoalOverHelloSeconds,
                       "the main dialog shown at most 60 ms after the hello dialog (medians)");
}
BENCHMARK_CAPTURE(BM_ProgramStartToShownWindow, offscreen, Platform::kOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramStartToShownWindow, xcb, Platform::kXcb)->Unit(benchmark::kMillisecond)->Iterations(1);

// The first of names that a library mapped by the process holds in its
// path; empty when none.
std::string MappedOf(pid_t pid, const std::vector<std::string>& names) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(in, line);)
    for (const std::string& name : names)
      if (line.find(name) != std::string::npos) return name;
  return {};
}

// What only the map window may bring: the web engine, and the GL driver
// with its compiler.
const std::vector<std::string> kMapOnlyLibraries = {"WebEngine", "libLLVM", "_dri.so", "libGLX_mesa", "libgallium"};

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

// The program on a controller and in folders of its own, its start-up read
// over and its presence poll running; ok false (with the error set) otherwise.
struct PollingProgram {
  PollingProgram(benchmark::State& state, Platform platform) {
    if (!controller.ok || folder.Path().empty()) {
      state.SkipWithError("no emulator or temporary folder");
      return;
    }
    program = std::make_unique<Program>(platform, folder.Path(), controller.emulator.Path());
    ok = StartedAndPolling(state, controller, *program);
  }
  Controller controller;
  TempFolder folder;
  std::unique_ptr<Program> program;
  bool ok = false;
};

double RssMb(pid_t pid) { return double(StatusField("/proc/" + std::to_string(pid) + "/status", "VmRSS")) / 1024.0; }

void BM_ProgramResidentMemory(benchmark::State& state, Platform platform) {
  std::vector<double> rss, hello;
  std::string mapped;
  for (auto _ : state) {
    for (int i = 0; i < kRssSamples; ++i) {
      PollingProgram run(state, platform);
      if (!run.ok) return;
      Program& program = *run.program;
      const double mb = RssMb(program.Pid());
      if (mapped.empty()) mapped = MappedOf(program.Pid(), kMapOnlyLibraries);
      if (!program.Running() || mb <= 0) {
        Fail(state, "quorvel-setup ended", program);
        return;
      }
      rss.push_back(mb);
      Program helloProgram(platform, run.folder.Path(), run.controller.emulator.Path(), QV_HELLO_PROGRAM);
      if (helloProgram.WaitShown() >= 0) {
        usleep(200000);
        hello.push_back(RssMb(helloProgram.Pid()));
      }
    }
  }
  qv::bench::PutSamples(state, "rss_mb", rss);
  qv::bench::PutSamples(state, "hello_rss_mb", hello);
  state.counters["map_library_mapped"] = mapped.empty() ? 0 : 1;
  state.counters["goal_mb"] = kGoalRssMb;
  if (!mapped.empty()) std::fprintf(stderr, "mapped before any map window: %s\n", mapped.c_str());
  qv::bench::CheckGoal(state, qv::bench::Median(rss) <= kGoalRssMb && mapped.empty(),
                       "at most 60 MB resident with a controller, neither web engine nor GL mapped");
}
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, offscreen, Platform::kOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, xcb, Platform::kXcb)->Unit(benchmark::kMillisecond)->Iterations(1);

// Samples of one process's idle time in turn.
void BM_ProgramIdleCpu(benchmark::State& state, Platform platform) {
  const int seconds = IdleSeconds();
  std::vector<double> cpu, wakes;
  double rssMb = 0;
  int polls = 0;
  for (auto _ : state) {
    PollingProgram run(state, platform);
    if (!run.ok) return;
    Program& program = *run.program;
    Controller& controller = run.controller;
    const pid_t pid = program.Pid();
    for (int i = 0; i < kIdleSamples; ++i) {
      const double cpu0 = ProcessCpuSeconds(pid);
      const long switches0 = WindowThreadSwitches(pid);
      const int frames0 = controller.HwInfoFrames();
      const auto wall0 = Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      const double cpu1 = ProcessCpuSeconds(pid);
      const long switches1 = WindowThreadSwitches(pid);
      const int frames1 = controller.HwInfoFrames();
      const double wall = std::chrono::duration<double>(Clock::now() - wall0).count();
      if (!program.Running() || cpu0 < 0 || cpu1 < 0 || switches0 < 0 || switches1 < 0) {
        Fail(state, "quorvel-setup ended while idle", program);
        return;
      }
      // A poll that stopped would make the figure look good.
      const int samplePolls = frames1 - frames0;
      if (samplePolls < int(wall / kPollPeriodSeconds / 2)) {
        Fail(state, "the presence poll did not keep polling", program);
        return;
      }
      polls += samplePolls;
      cpu.push_back((cpu1 - cpu0) / wall * 100.0);
      wakes.push_back(double(switches1 - switches0) / samplePolls);
    }
    rssMb = RssMb(pid);
  }
  qv::bench::PutSamples(state, "cpu_pct", cpu);
  qv::bench::PutSamples(state, "gui_wakes_per_poll", wakes);
  state.counters["goal_pct"] = kGoalIdleCpuPercent;
  state.counters["polls"] = polls;
  state.counters["sample_s"] = seconds;
  state.counters["rss_mb"] = rssMb;
  qv::bench::CheckGoal(state, qv::bench::Median(cpu) <= kGoalIdleCpuPercent,
                       "at most 0.5 % of one core while idle (median)");
}
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, offscreen, Platform::kOffscreen)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, xcb, Platform::kXcb)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
