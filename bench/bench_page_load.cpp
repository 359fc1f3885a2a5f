// LoadPages of every page of the tab host on the window thread, as the main
// dialog loads them after a profile read, against the wire time of that
// read at 115200 baud in the same run ("vs_read_wire" of the median load and
// the 90th percentile; the goal is at most 0.25 for both). The
// emulated controller (GSM 5, firmware 104) is on a pseudo-terminal. The
// engine's packet log shares standard output with the report:
// `bench_page_load | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "bench/support/page_loads.h"
#include "platform/dialog.h"

namespace {

constexpr int32_t kBenchCom = 32;
constexpr int kBaud = 115200;
constexpr double kGoal = 0.25;

void BM_LoadPagesVsReadWire(benchmark::State& state) {
  qv::QVDRV_Profile_t profile{};
  double wire = 0;
  if (!qv::bench::ProfileForPages(state, qv::bench::BenchController(), kBenchCom, kBaud, profile, wire)) return;
  platform::CDialog main(
      platform::tpl::Dialog(9700, "", {platform::tpl::Tab(1000).Expand()}).Style(platform::dialog_style::Resizable));
  if (!main.Create()) {
    state.SkipWithError("no main window");
    return;
  }
  std::vector<double> loads = qv::bench::TimedPageLoads(
      state, main.GetSafeHwnd(), qv::ModelKind::kGsm5, profile,
      [](bool loaded) { return loaded ? nullptr : "LoadPages failed"; });
  for (double& load : loads) load /= wire;
  main.DestroyWindow();
  if (loads.size() != size_t(state.iterations())) return;
  qv::bench::CheckLoadsAgainstWire(state, loads, wire, kGoal,
                                   "LoadPages within a quarter of the read's wire time (median and 90th percentile)");
}
BENCHMARK(BM_LoadPagesVsReadWire)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
