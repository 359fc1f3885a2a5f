// One exchange through QVDRVManager::Execute with the emulated controller on
// a pseudo-terminal. Throttled to 115200 baud, every exchange is timed
// against its floor in each run, and the median and the 90th percentile of
// the runs' ratios are checked (the ratio of the summed times beside them):
// a warm profile read (the link authorised already) against the wire time
// of the bytes exchanged, goals 1.01 and 1.05; a cold read (a new manager:
// the refused request, the controller's authorisation request, the answer
// to it, the fixed pause, the repeat) against that wire time plus the
// pause, less the answer's wire time that the pause overlaps (the manager
// pauses once it has written the answer to the port), the same goals; a
// tiny exchange (one Qry and its confirmation) against its wire time, goals
// 1.10 and 1.5. Unthrottled, the time of a Qry exchange is the manager's
// and the engine's own overhead. Every exchange is checked; the packet log
// is off.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "engine/frames.h"
#include "link/connection_manager.h"

namespace {

using qv::QVDRVManager;
using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr uint32_t kQryMask = 0x2000000;  // Qry
constexpr int32_t kBudgetMs = 500;
constexpr int kBaud = 115200;
constexpr double kRepeatPauseSeconds = 0.100;  // after an authorisation, before the repeat
constexpr double kGoalVsFloor = 1.01;
constexpr double kGoalP90VsFloor = 1.05;
constexpr double kGoalTinyVsWire = 1.10;
constexpr double kGoalP90TinyVsWire = 1.5;  // a wake-up late by 1 ms is a fifth of it

// The emulator on COM32, and a manager on its port.
struct Link {
  explicit Link(int baud) : emulator(qv::bench::BenchController(5, 208), 0) {
    std::string error;
    ok = emulator.Open(error);
    if (!ok) return;
    emulator.SetThrottle(baud);
    emulator.Start();
    ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
    ok = NewManager();
  }
  ~Link() {
    manager.reset();
    emulator.Stop();
  }

  // A manager that has not authorised yet, on the emulator's port.
  bool NewManager() {
    manager.reset();
    manager = std::make_unique<QVDRVManager>("/nonexistent", platform::HWND{});
    manager->GetContext().PacketLogOff = 1;
    return manager->SetPort(kBenchCom, 1);
  }
  bool Authorise() { return qv::IsAnswered(manager->Execute(kBudgetMs, kQryMask, {})); }
  uint64_t WireBytes() const { return emulator.BytesIn() + emulator.BytesOut(); }
  // Bytes the host sends for a warm profile read; 0 when it was not answered.
  uint64_t WarmReadBytesIn() {
    const uint64_t before = emulator.BytesIn();
    if (!qv::IsAnswered(manager->Execute(kBudgetMs, qv::kProfileReadMask, {}))) return 0;
    return emulator.BytesIn() - before;
  }

  qv::emu::PtyEmulator emulator;
  std::unique_ptr<QVDRVManager> manager;
  bool ok = false;
};

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }
double WireSeconds(uint64_t bytes) { return Seconds(qv::emu::WireTime(size_t(bytes), kBaud)); }

// One exchange of the commands in mask on the link, timed; false where it
// was not answered.
bool TimedExchange(Link& link, uint32_t mask, double& seconds) {
  const auto start = Clock::now();
  const int32_t result = link.manager->Execute(kBudgetMs, mask, {});
  seconds = Seconds(Clock::now() - start);
  return qv::IsAnswered(result);
}

// Whether the link is up and authorised; the run skipped where not.
bool Authorised(benchmark::State& state, Link& link) {
  if (link.ok && link.Authorise()) return true;
  state.SkipWithError("no emulator link");
  return false;
}

// Runs timed against a floor each: their ratios and the summed times.
struct RunsAgainstFloor {
  void Add(double seconds, double runFloor) {
    measured += seconds;
    floor += runFloor;
    ratios.push_back(seconds / runFloor);
  }
  double Summed() const { return floor > 0 ? measured / floor : 0; }

  double measured = 0;
  double floor = 0;
  std::vector<double> ratios;
};

// The runs' ratios against their goals: the median says what an exchange
// costs, the 90th percentile that no stall hides behind it.
void CheckRatios(benchmark::State& state, const std::vector<double>& ratios, const char* name, double medianGoal,
                 double p90Goal, const char* what, const char* against = "wire time") {
  qv::bench::PutSamples(state, name, ratios);
  state.counters["goal"] = medianGoal;
  state.counters["goal_p90"] = p90Goal;
  char goal[160];
  std::snprintf(goal, sizeof goal, "%s within %.2f times its %s (median), %.2f (90th percentile)", what, medianGoal,
                against, p90Goal);
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(ratios, medianGoal, p90Goal), goal);
}

void BM_ProfileReadAt115200(benchmark::State& state) {
  Link link(kBaud);
  if (!Authorised(state, link)) return;
  RunsAgainstFloor runs;
  for (auto _ : state) {
    const uint64_t before = link.WireBytes();
    double took = 0;
    if (!TimedExchange(link, qv::kProfileReadMask, took)) {
      state.SkipWithError("the profile read was not answered");
      return;
    }
    const uint64_t bytes = link.WireBytes() - before;
    runs.Add(took, WireSeconds(bytes));
    state.counters["bytes"] = double(bytes);
  }
  state.counters["summed_vs_wire"] = runs.Summed();
  CheckRatios(state, runs.ratios, "vs_wire", kGoalVsFloor, kGoalP90VsFloor, "a warm profile read");
}
BENCHMARK(BM_ProfileReadAt115200)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ColdProfileReadAt115200(benchmark::State& state) {
  Link link(kBaud);
  const uint64_t requestBytes = link.ok && link.Authorise() ? link.WarmReadBytesIn() : 0;
  if (requestBytes == 0) {
    state.SkipWithError("no emulator link");
    return;
  }
  RunsAgainstFloor runs;
  for (auto _ : state) {
    state.PauseTiming();
    const bool opened = link.NewManager();
    const int accepted = link.emulator.Stats().authAccepted;
    const uint64_t before = link.WireBytes();
    const uint64_t beforeIn = link.emulator.BytesIn();
    state.ResumeTiming();
    if (!opened) {
      state.SkipWithError("the port did not open");
      return;
    }
    double took = 0;
    if (!TimedExchange(link, qv::kProfileReadMask, took)) {
      state.SkipWithError("the cold profile read was not answered");
      return;
    }
    if (link.emulator.Stats().authAccepted != accepted + 1) {
      state.SkipWithError("the cold read did not authorise once");
      return;
    }
    const uint64_t bytes = link.WireBytes() - before;
    // In: the refused request, the authorisation answer, the repeat. The
    // refused request is no copy of the repeat: a new manager knows no
    // device type yet and sends it as a hexadecimal frame.
    const uint64_t in = link.emulator.BytesIn() - beforeIn;
    const uint64_t answer = qv::kComAuthAnsLength;
    if (in <= requestBytes + answer) {
      state.SkipWithError("no authorisation answer was sent");
      return;
    }
    const double runFloor = WireSeconds(bytes - answer) + std::max(kRepeatPauseSeconds, WireSeconds(answer));
    runs.Add(took, runFloor);
    state.counters["bytes"] = double(bytes);
  }
  state.counters["summed_vs_floor"] = runs.Summed();
  CheckRatios(state, runs.ratios, "vs_floor", kGoalVsFloor, kGoalP90VsFloor, "a cold profile read", "floor");
}
BENCHMARK(BM_ColdProfileReadAt115200)->Unit(benchmark::kMillisecond)->Iterations(20);

// The paced tiny exchange: the median of its runs against its wire time.
void BM_TinyExchangeAt115200(benchmark::State& state) {
  Link link(kBaud);
  if (!Authorised(state, link)) return;
  std::vector<double> ratios;
  uint64_t bytes = 0;
  double took = 0;
  for (auto _ : state) {
    const uint64_t before = link.WireBytes();
    double seconds = 0;
    if (!TimedExchange(link, kQryMask, seconds)) {
      state.SkipWithError("Qry was not answered");
      return;
    }
    bytes = link.WireBytes() - before;
    took += seconds;
    ratios.push_back(seconds / WireSeconds(bytes));
  }
  state.counters["bytes"] = double(bytes);
  state.counters["wire_ms"] = WireSeconds(bytes) * 1000.0;
  state.counters["took_ms"] = took / double(ratios.size()) * 1000.0;
  CheckRatios(state, ratios, "vs_wire", kGoalTinyVsWire, kGoalP90TinyVsWire, "a tiny exchange");
}
BENCHMARK(BM_TinyExchangeAt115200)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_QryUnthrottled(benchmark::State& state) {
  Link link(0);
  if (!Authorised(state, link)) return;
  for (auto _ : state) {
    if (!qv::IsAnswered(link.manager->Execute(kBudgetMs, kQryMask, {}))) {
      state.SkipWithError("Qry was not answered");
      return;
    }
  }
}
BENCHMARK(BM_QryUnthrottled)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
