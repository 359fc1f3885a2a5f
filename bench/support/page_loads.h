// LoadPages of a tab host timed round by round against the wire time of the
// profile read that brought the profile.
#pragma once
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/profile_read.h"
#include "platform/application.h"

namespace qv::bench {

// The application (offscreen) and the profile the controller sends; false,
// the run skipped, where none came.
inline bool ProfileForPages(benchmark::State& state, const qv::emu::EmulatorConfig& controller, int com, int baud,
                            qv::QVDRV_Profile_t& profile, double& wireSeconds) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  if (ReadProfileOverWire(controller, com, baud, profile, wireSeconds)) return true;
  state.SkipWithError("no profile read from the emulator");
  return false;
}

// The seconds of each round's LoadPages of the pages of a tab host of this
// kind made on main. After each load, wrong gives what is amiss (null: all
// is well); a round with a fault ends the run skipped, its load kept.
// attach is given the host before the first round and null after the last.
inline std::vector<double> TimedPageLoads(benchmark::State& state, platform::HWND main, qv::ModelKind kind,
                                          const qv::QVDRV_Profile_t& profile,
                                          const std::function<const char*(bool loaded)>& wrong,
                                          const std::function<void(qv::CQVTabCtrl*)>& attach = {}) {
  std::vector<double> loads;
  qv::CQVTabCtrl host;
  host.CreatePages(main);
  host.SetModelKind(kind);
  if (attach) attach(&host);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool loaded = host.LoadPages(profile);
    loads.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    if (const char* fault = wrong(loaded)) {
      state.SkipWithError(fault);
      break;
    }
  }
  if (attach) attach(nullptr);
  return loads;
}

// The loads as shares of the read's wire time against the goal for their
// median and 90th percentile.
inline void CheckLoadsAgainstWire(benchmark::State& state, const std::vector<double>& ratios, double wireSeconds,
                                  double goal, const std::string& what) {
  state.counters["read_wire_ms"] = wireSeconds * 1000;
  PutSamples(state, "vs_read_wire", ratios);
  state.counters["goal"] = goal;
  CheckGoal(state, MedianAndP90AtMost(ratios, goal), what);
}

}  // namespace qv::bench
