// The whole program: build/quorvel-setup started as a process of its own
// (fresh program and data folders, the controller emulated on a
// pseudo-terminal by this process at the program's 57600 baud, on a core
// of its own as a controller is a device of its own), on the
// offscreen platform, on xcb against an X server of the benchmark's own
// (Xvfb), as on a user's desktop, and on wayland against a
// headless weston and a headless sway of its own. Every figure is the median of several samples
// with its spread (_p90, _min, _max), and a goal holds when it holds for
// the median and for the 90th percentile alike:
// - start: from the start of the process to its first shown window, the
//   main dialog (the program says so on standard error when
//   QV_REPORT_SHOWN is set), and to the first time its window thread waits
//   with nothing to do after that (ready for input), beside a Qt widgets
//   hello dialog started the same way in the same run; goal at most 60 ms
//   over it, to either;
// - profiles: the start to the idle window thread and the resident memory
//   with 0, 1,000 and 10,000 profile files in the program folder; goals:
//   10,000 at most 0.4 s and 30 MB over none, and each file read once;
// - memory: resident once the start-up read is over and the presence poll
//   runs, the map never opened; goal at most 60 MB, neither the web engine
//   nor a GL driver mapped;
// - idle: the CPU time of the process while it idles in its own event loop
//   with the presence poll running (samples of 15 s, or
//   QV_BENCH_IDLE_SECONDS), read from the process's CPU clock; goal 0.2 % of one
//   core; and what a poll repaints, from Qt's own painting log in a start
//   of its own: a poll that brings nothing new repaints only the link icon,
//   which shows "running" while the exchange runs and "answered" after it.
// QV_BENCH_PROGRAM names another build of the program to compare with.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/fixture_core.h"
#include "bench/support/program_process.h"
#include "bench/support/resident_files.h"
#include "bench/support/x_server.h"
#include "emulator/pty_emulator.h"
#include "engine/commands.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"
#include "link/device_key.h"
#include "support/wayland_server.h"

namespace {

using qv::bench::Program;
using qv::bench::ProgramStart;
using qv::bench::TempFolder;
using Clock = std::chrono::steady_clock;

constexpr int kProgramBaud = 57600;  // the settings' default
constexpr int kWaitSeconds = 30;
constexpr double kGoalIdleCpuPercent = 0.2;
constexpr double kPollPeriodSeconds = 0.75;
constexpr double kGoalOverHelloSeconds = 0.06;
constexpr double kGoalRssMb = 60;
constexpr double kGoalProfilesOverSeconds = 0.4;
constexpr double kGoalProfilesOverMb = 30;
constexpr int kStarts = 10;
constexpr int kProfileSamples = 5;
constexpr int kRssSamples = 5;
constexpr int kIdleSamples = 5;
constexpr int kRepaintPolls = 8;
constexpr double kGoalRepaintsPerPoll = 2;  // the link icon's two pictures
constexpr int kProfileFileBytes = 1024;
// Qt's painting log writes "Marking <area> of <widget> dirty with ..." for
// every widget area marked for a repaint.
constexpr const char* kRepaintLogRules = "qt.widgets.painting=true";
constexpr const char* kRepaintLine = " dirty with ";

// Wayland twice: under weston, which leaves title bars to the program (and
// Qt loads the GL driver to draw them), and under sway, which draws them.
enum class Platform { kOffscreen, kXcb, kWayland, kWaylandSway };

// The environment of a program on platform: DISPLAY for xcb only and the
// compositor's socket for wayland only, so that no platform reaches the
// others' servers; empty when the server could not be started.
std::vector<std::string> PlatformEnvironment(Platform platform) {
  if (platform == Platform::kOffscreen) return {"QT_QPA_PLATFORM=offscreen"};
  if (platform == Platform::kXcb) {
    static const qv::bench::XServer server;  // one for the whole run
    if (server.Display().empty()) return {};
    return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + server.Display()};
  }
  static const qv::test::WaylandServer weston(qv::test::Compositor::kWeston);
  static const qv::test::WaylandServer sway(qv::test::Compositor::kSway);
  static const TempFolder runtime;  // the programs' own, as a user's session has
  const qv::test::WaylandServer& server = platform == Platform::kWayland ? weston : sway;
  if (server.Display().empty() || runtime.Path().empty()) return {};
  return {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=" + server.Display(), "XDG_RUNTIME_DIR=" + runtime.Path()};
}

// The emulated controller the program finds on its COM1.
struct Controller {
  Controller() : emulator(Config()) {
    std::string error;
    ok = emulator.Open(error);
    if (!ok) return;
    emulator.SetThrottle(kProgramBaud);
    qv::bench::StartOnFixtureCore([this] { emulator.Start(); });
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

std::string MeasuredProgram() {
  const char* other = std::getenv("QV_BENCH_PROGRAM");
  return other && *other ? other : QV_PROGRAM;
}

// One start of program on a controller of its own, in folder (a fresh one
// when empty); ok false, with the error set, when it could not start.
struct Run {
  Run(benchmark::State& state, Platform platform, const std::string& program, const std::string& programFolder = {},
      std::vector<std::string> env = {}, const std::string& counted = {}) {
    const std::vector<std::string> platformEnv = PlatformEnvironment(platform);
    if (!controller.ok || folder.Path().empty()) {
      state.SkipWithError("no emulator or temporary folder");
      return;
    }
    if (platformEnv.empty()) {
      state.SkipWithError("no X server or compositor");
      return;
    }
    env.insert(env.end(), platformEnv.begin(), platformEnv.end());
    process = std::make_unique<Program>(ProgramStart{
        program, env, programFolder.empty() ? folder.Path() : programFolder, controller.emulator.Path(), counted});
    ok = process->Started();
    if (!ok) state.SkipWithError("the program did not start");
  }

  Controller controller;
  TempFolder folder;
  std::unique_ptr<Program> process;
  bool ok = false;
};

void Fail(benchmark::State& state, const std::string& what, Program& program) {
  const std::string errors = program.Errors();
  if (!errors.empty()) std::fprintf(stderr, "the program said:\n%s", errors.c_str());
  state.SkipWithError(what.c_str());
}

// The times of one start to its shown window and to its idle window thread,
// and the pages it read from files till then.
struct StartTimes {
  double shown = -1;
  double idle = -1;
  long majorFaults = -1;
};

// What the programs map stays in the file cache for the whole run, as the
// first start of each filled it.
qv::bench::ResidentFiles& ProgramFiles() {
  static qv::bench::ResidentFiles files;
  return files;
}

StartTimes WaitStarted(benchmark::State& state, Run& run) {
  StartTimes t;
  if (!run.ok) return t;
  t.shown = run.process->WaitShown();
  t.idle = t.shown < 0 ? -1 : run.process->WaitIdle();
  if (t.shown < 0 || t.idle < 0) {
    Fail(state, t.shown < 0 ? "no window was shown" : "the window never idled", *run.process);
    return t;
  }
  t.majorFaults = qv::bench::MajorFaults(run.process->Pid());
  ProgramFiles().HoldMappedBy(run.process->Pid());
  return t;
}

StartTimes StartOnce(benchmark::State& state, Platform platform, const std::string& program) {
  Run run(state, platform, program);
  return WaitStarted(state, run);
}

// Program over hello, median and 90th percentile alike.
bool WithinOver(const std::vector<double>& program, const std::vector<double>& hello, double over) {
  return qv::bench::Median(program) <= qv::bench::Median(hello) + over &&
         qv::bench::P90(program) <= qv::bench::P90(hello) + over;
}

// Turn about: the program, then the hello dialog, each started kStarts
// times after one start of each that is not counted (it fills the file
// cache, which the run then holds, and on a fresh server makes its first
// connection). The pages the counted starts still read from files are
// counted.
void BM_ProgramStart(benchmark::State& state, Platform platform) {
  std::vector<double> shown, idle, helloShown, helloIdle;
  long majorFaults = 0, helloMajorFaults = 0;
  for (auto _ : state) {
    for (int i = -1; i < kStarts; ++i) {
      const StartTimes p = StartOnce(state, platform, MeasuredProgram());
      if (p.idle < 0) return;
      const StartTimes h = StartOnce(state, platform, QV_HELLO_PROGRAM);
      if (h.idle < 0) return;
      if (i < 0) continue;
      majorFaults += p.majorFaults;
      helloMajorFaults += h.majorFaults;
      shown.push_back(p.shown);
      idle.push_back(p.idle);
      helloShown.push_back(h.shown);
      helloIdle.push_back(h.idle);
    }
  }
  qv::bench::PutSamples(state, "shown_ms", shown, 1000.0);
  qv::bench::PutSamples(state, "hello_shown_ms", helloShown, 1000.0);
  qv::bench::PutSamples(state, "idle_ms", idle, 1000.0);
  qv::bench::PutSamples(state, "hello_idle_ms", helloIdle, 1000.0);
  state.counters["major_faults"] = double(majorFaults);
  state.counters["hello_major_faults"] = double(helloMajorFaults);
  state.counters["goal_over_ms"] = kGoalOverHelloSeconds * 1000.0;
  qv::bench::CheckGoal(
      state, WithinOver(shown, helloShown, kGoalOverHelloSeconds) && WithinOver(idle, helloIdle, kGoalOverHelloSeconds),
      "the main dialog shown and its window thread idle at most 60 ms after the hello dialog's "
      "(median and 90th percentile)");
}
BENCHMARK_CAPTURE(BM_ProgramStart, offscreen, Platform::kOffscreen)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramStart, xcb, Platform::kXcb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramStart, wayland, Platform::kWayland)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramStart, wayland_sway, Platform::kWaylandSway)->Unit(benchmark::kMillisecond)->Iterations(1);

// The program's start-up read over and its presence poll running two
// periods; false (with the error set) otherwise.
bool StartedAndPolling(benchmark::State& state, Run& run) {
  if (!run.ok) return false;
  if (run.process->WaitShown() < 0) {
    Fail(state, "no window was shown", *run.process);
    return false;
  }
  // The start-up read is over once the poll asks for the hardware
  // information; two more poll periods let the start settle.
  const auto deadline = Clock::now() + std::chrono::seconds(kWaitSeconds);
  while (run.controller.HwInfoFrames() == 0 && Clock::now() < deadline) usleep(20000);
  if (run.controller.HwInfoFrames() == 0) {
    Fail(state, "the presence poll did not start", *run.process);
    return false;
  }
  usleep(useconds_t(2 * kPollPeriodSeconds * 1e6));
  return true;
}

// A program folder of count valid profile files, written as the profile
// store's tests write them: the image of the default profile.
class ProfileFolder {
 public:
  explicit ProfileFolder(int count) : count_(count) {
    if (folder_.Path().empty()) return;
    qv::QVDRV_Profile_t profile{};
    qv::SetDefaultProfile(profile);
    qv::ProfileImage image{};
    qv::SaveProfileImage(image, profile);
    static_assert(sizeof image.Bytes == kProfileFileBytes);
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/Profile %05d.qvp", i);
      std::ofstream file(folder_.Path() + name, std::ios::binary);
      file.write(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
      if (!file) return;
    }
    ok_ = true;
  }
  bool Ok() const { return ok_; }
  int Count() const { return count_; }
  const std::string& Path() const { return folder_.Path(); }

 private:
  int count_;
  TempFolder folder_;
  bool ok_ = false;
};

// One folder's samples.
struct ProfileSamples {
  std::vector<double> shown, idle, rss, bytesRead;
};

bool SampleProfileFolder(benchmark::State& state, Platform platform, const ProfileFolder& folder,
                         ProfileSamples* samples) {
  Run run(state, platform, MeasuredProgram(), folder.Path());
  const StartTimes t = WaitStarted(state, run);
  if (t.idle < 0 || !StartedAndPolling(state, run)) return false;
  const double rss = qv::bench::RssMb(run.process->Pid());
  const long long read = qv::bench::BytesRead(run.process->Pid());
  if (!run.process->Running() || rss <= 0 || read < 0) {
    Fail(state, "quorvel-setup ended", *run.process);
    return false;
  }
  if (samples) {
    samples->shown.push_back(t.shown);
    samples->idle.push_back(t.idle);
    samples->rss.push_back(rss);
    samples->bytesRead.push_back(double(read));
  }
  return true;
}

// The folders take turns (the order turns each round) after one untimed
// start of each; the growths are those of medians and 90th percentiles.
void BM_ProgramProfileFolder(benchmark::State& state, Platform platform) {
  const std::vector<int> counts = {0, 1000, 10000};
  std::vector<std::unique_ptr<ProfileFolder>> folders;
  for (int count : counts) {
    folders.push_back(std::make_unique<ProfileFolder>(count));
    if (!folders.back()->Ok()) {
      state.SkipWithError("the profile files could not be written");
      return;
    }
  }
  std::vector<ProfileSamples> samples(counts.size());
  for (auto _ : state) {
    for (const auto& folder : folders)
      if (!SampleProfileFolder(state, platform, *folder, nullptr)) return;
    for (int round = 0; round < kProfileSamples; ++round)
      for (size_t k = 0; k < folders.size(); ++k) {
        const size_t f = (k + size_t(round)) % folders.size();
        if (!SampleProfileFolder(state, platform, *folders[f], &samples[f])) return;
      }
  }
  for (size_t f = 0; f < folders.size(); ++f) {
    const std::string n = std::to_string(counts[f]);
    qv::bench::PutSamples(state, "shown_ms_" + n, samples[f].shown, 1000.0);
    qv::bench::PutSamples(state, "idle_ms_" + n, samples[f].idle, 1000.0);
    qv::bench::PutSamples(state, "rss_mb_" + n, samples[f].rss);
  }
  const ProfileSamples& none = samples.front();
  const ProfileSamples& most = samples.back();
  // What the folder's files added to the bytes the start read, per file:
  // once their size when each is read once. The start's other reads (the
  // display's socket, fonts) vary by some bytes a run, a fraction of a byte
  // a file, so the reads are counted to the nearest whole.
  const double perFile = (qv::bench::Median(most.bytesRead) - qv::bench::Median(none.bytesRead)) /
                         double(counts.back());
  const double readsPerFile = perFile / kProfileFileBytes;
  state.counters["read_bytes_per_file"] = perFile;
  state.counters["reads_per_file"] = readsPerFile;
  state.counters["goal_over_ms"] = kGoalProfilesOverSeconds * 1000.0;
  state.counters["goal_over_mb"] = kGoalProfilesOverMb;
  const bool holds = WithinOver(most.idle, none.idle, kGoalProfilesOverSeconds) &&
                     WithinOver(most.rss, none.rss, kGoalProfilesOverMb) && readsPerFile >= 0.5 && readsPerFile < 1.5;
  qv::bench::CheckGoal(state, holds,
                       "with 10,000 profile files the window thread idle at most 0.4 s and at most 30 MB more "
                       "resident than with none (median and 90th percentile), each file read once");
}
BENCHMARK_CAPTURE(BM_ProgramProfileFolder, offscreen, Platform::kOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramProfileFolder, xcb, Platform::kXcb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramProfileFolder, wayland, Platform::kWayland)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramProfileFolder, wayland_sway, Platform::kWaylandSway)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// What only the map window may bring: the web engine, and the GL drivers
// (GLX and EGL) with their compiler. (libwayland-egl, the few kB of window
// glue that Qt's EGL integration links, is no driver: on Wayland it comes
// with the program's deferred EGL plugin.)
const std::vector<std::string> kMapOnlyLibraries = {"WebEngine",   "libLLVM",     "_dri.so",
                                                    "libGLX_mesa", "libEGL_mesa", "libgallium"};

void BM_ProgramResidentMemory(benchmark::State& state, Platform platform) {
  std::vector<double> rss, hello;
  std::string mapped, helloMapped;
  for (auto _ : state) {
    for (int i = 0; i < kRssSamples; ++i) {
      Run run(state, platform, MeasuredProgram());
      if (!StartedAndPolling(state, run)) return;
      Program& program = *run.process;
      const double mb = qv::bench::RssMb(program.Pid());
      if (mapped.empty()) mapped = qv::bench::MappedOf(program.Pid(), kMapOnlyLibraries);
      if (!program.Running() || mb <= 0) {
        Fail(state, "quorvel-setup ended", program);
        return;
      }
      rss.push_back(mb);
      Run helloRun(state, platform, QV_HELLO_PROGRAM);
      if (WaitStarted(state, helloRun).idle < 0) return;
      usleep(200000);
      hello.push_back(qv::bench::RssMb(helloRun.process->Pid()));
      if (helloMapped.empty()) helloMapped = qv::bench::MappedOf(helloRun.process->Pid(), kMapOnlyLibraries);
    }
  }
  qv::bench::PutSamples(state, "rss_mb", rss);
  qv::bench::PutSamples(state, "hello_rss_mb", hello);
  state.counters["map_library_mapped"] = mapped.empty() ? 0 : 1;
  state.counters["hello_map_library_mapped"] = helloMapped.empty() ? 0 : 1;
  state.counters["goal_mb"] = kGoalRssMb;
  if (!mapped.empty()) std::fprintf(stderr, "mapped before any map window: %s\n", mapped.c_str());
  if (!helloMapped.empty()) std::fprintf(stderr, "mapped by the hello dialog: %s\n", helloMapped.c_str());
  qv::bench::CheckGoal(state,
                       qv::bench::Median(rss) <= kGoalRssMb && qv::bench::P90(rss) <= kGoalRssMb && mapped.empty(),
                       "at most 60 MB resident with a controller (median and 90th percentile), neither web engine "
                       "nor GL driver mapped");
}
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, offscreen, Platform::kOffscreen)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, xcb, Platform::kXcb)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, wayland, Platform::kWayland)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramResidentMemory, wayland_sway, Platform::kWaylandSway)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The widget ("QLabel(0x...)") of a painting log line.
std::string RepaintedWidget(const std::string& line) {
  const size_t of = line.find(" of ");
  const size_t dirty = line.find(kRepaintLine);
  return of == std::string::npos || dirty == std::string::npos || dirty < of ? line
                                                                             : line.substr(of + 4, dirty - of - 4);
}

// The widget areas one poll marks for a repaint, and how many widgets they
// are, from Qt's painting log in a start of its own (the log is not part of
// the CPU samples).
bool RepaintsPerPoll(benchmark::State& state, Platform platform, double* perPoll, int* widgets) {
  Run run(state, platform, MeasuredProgram(), {}, {std::string("QT_LOGGING_RULES=") + kRepaintLogRules}, kRepaintLine);
  if (!StartedAndPolling(state, run)) return false;
  const int marks0 = run.process->Counted();
  const int frames0 = run.controller.HwInfoFrames();
  const auto deadline = Clock::now() + std::chrono::seconds(kWaitSeconds);
  while (run.controller.HwInfoFrames() - frames0 < kRepaintPolls && Clock::now() < deadline) usleep(20000);
  // The last poll's reaction reaches the window after its answer.
  usleep(useconds_t(kPollPeriodSeconds / 2 * 1e6));
  const int polls = run.controller.HwInfoFrames() - frames0;
  if (polls < kRepaintPolls || !run.process->Running()) {
    Fail(state, "the presence poll did not keep polling", *run.process);
    return false;
  }
  *perPoll = double(run.process->Counted() - marks0) / polls;
  const std::vector<std::string> lines = run.process->CountedLines();
  std::vector<std::string> repainted;
  for (size_t i = size_t(marks0); i < lines.size(); ++i) repainted.push_back(RepaintedWidget(lines[i]));
  std::sort(repainted.begin(), repainted.end());
  repainted.erase(std::unique(repainted.begin(), repainted.end()), repainted.end());
  *widgets = int(repainted.size());
  for (const std::string& w : repainted) std::fprintf(stderr, "repainted by the polls: %s\n", w.c_str());
  return true;
}

// Samples of one process's idle time in turn.
void BM_ProgramIdleCpu(benchmark::State& state, Platform platform) {
  const int seconds = qv::bench::IdleSampleSeconds();
  std::vector<double> cpu, wakes;
  double rssMb = 0, repaints = -1;
  int repaintedWidgets = -1;
  int polls = 0;
  for (auto _ : state) {
    Run run(state, platform, MeasuredProgram());
    if (!StartedAndPolling(state, run)) return;
    Program& program = *run.process;
    const pid_t pid = program.Pid();
    for (int i = 0; i < kIdleSamples; ++i) {
      const double cpu0 = qv::bench::ProcessCpuSeconds(pid);
      const long switches0 = qv::bench::WindowThreadSwitches(pid);
      const int frames0 = run.controller.HwInfoFrames();
      const auto wall0 = Clock::now();
      std::this_thread::sleep_for(std::chrono::seconds(seconds));
      const double cpu1 = qv::bench::ProcessCpuSeconds(pid);
      const long switches1 = qv::bench::WindowThreadSwitches(pid);
      const int frames1 = run.controller.HwInfoFrames();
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
    rssMb = qv::bench::RssMb(pid);
    if (!RepaintsPerPoll(state, platform, &repaints, &repaintedWidgets)) return;
  }
  qv::bench::PutSamples(state, "cpu_pct", cpu);
  qv::bench::PutSamples(state, "gui_wakes_per_poll", wakes);
  state.counters["repaints_per_poll"] = repaints;
  state.counters["goal_repaints_per_poll"] = kGoalRepaintsPerPoll;
  state.counters["repainted_widgets"] = repaintedWidgets;
  state.counters["goal_pct"] = kGoalIdleCpuPercent;
  state.counters["polls"] = polls;
  state.counters["sample_s"] = seconds;
  state.counters["rss_mb"] = rssMb;
  qv::bench::CheckGoal(state,
                       qv::bench::Median(cpu) <= kGoalIdleCpuPercent && qv::bench::P90(cpu) <= kGoalIdleCpuPercent &&
                           repaints >= 0 && repaints <= kGoalRepaintsPerPoll && repaintedWidgets <= 1,
                       "at most 0.2 % of one core while idle (median and 90th percentile), a poll repaints no "
                       "more than the link icon's two pictures");
}
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, offscreen, Platform::kOffscreen)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, xcb, Platform::kXcb)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, wayland, Platform::kWayland)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ProgramIdleCpu, wayland_sway, Platform::kWaylandSway)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
