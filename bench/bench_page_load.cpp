// LoadPages of every page of the tab host on the window thread, as the main
// dialog loads them after a profile read, against the wire time of that
// read at 115200 baud in the same run ("vs_read_wire" of the median load and
// the 90th percentile; the goal is at most 0.25 for both). The
// emulated controller (GSM 5, firmware 104) is on a pseudo-terminal. The
// engine's packet log shares standard output with the report:
// `bench_page_load | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "bench/support/profile_read.h"
#include "platform/application.h"
#include "platform/dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr int kBaud = 115200;
constexpr double kGoal = 0.25;

void BM_LoadPagesVsReadWire(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  qv::QVDRV_Profile_t profile{};
  double wire = 0;
  if (!qv::bench::ReadProfileOverWire(qv::bench::BenchController(), kBenchCom, kBaud, profile, wire)) {
    state.SkipWithError("no profile read from the emulator");
    return;
  }
  platform::CDialog main(
      platform::tpl::Dialog(9700, "", {platform::tpl::Tab(1000).Expand()}).Style(platform::dialog_style::Resizable));
  if (!main.Create()) {
    state.SkipWithError("no main window");
    return;
  }
  std::vector<double> loads;
  {
    qv::CQVTabCtrl host;
    host.CreatePages(main.GetSafeHwnd());
    host.SetModelKind(qv::ModelKind::kGsm5);
    for (auto _ : state) {
      const auto start = Clock::now();
      const bool loaded = host.LoadPages(profile);
      loads.push_back(std::chrono::duration<double>(Clock::now() - start).count() / wire);
      if (!loaded) {
        state.SkipWithError("LoadPages failed");
        break;
      }
    }
  }
  main.DestroyWindow();
  if (loads.size() != size_t(state.iterations())) return;
  state.counters["read_wire_ms"] = wire * 1000;
  qv::bench::PutSamples(state, "vs_read_wire", loads);
  state.counters["goal"] = kGoal;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(loads, kGoal),
                       "LoadPages within a quarter of the read's wire time (median and 90th percentile)");
}
BENCHMARK(BM_LoadPagesVsReadWire)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
