// LoadPages of every page of the tab host with the oldest model's tab set,
// against the wire time of a type 0 profile read at 115200 baud in the same
// run ("vs_read_wire" of the median load and the 90th percentile; the goal
// is at most 0.1 for both). The main
// window answers the inputs page's eighteen messages as the main dialog does,
// so the LLS chain into the GPRS, recording and SMS pages is part of every
// load. The emulated
// controller is on a pseudo-terminal: `bench_oldest_pages | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "bench/support/page_loads.h"
#include "engine/profile_flags.h"
#include "platform/dialog.h"
#include "platform/user_messages.h"

namespace {

constexpr int32_t kBenchCom = 31;
constexpr int kBaud = 115200;
constexpr double kGoal = 0.1;

// The main dialog's answer to WM_QV_INPUT_MODE, over the tab host.
class MainWindow : public platform::CDialog {
 public:
  MainWindow()
      : CDialog(platform::tpl::Dialog(9701, "", {platform::tpl::Tab(1000).Expand()})
                    .Style(platform::dialog_style::Resizable)) {}
  qv::CQVTabCtrl* host = nullptr;
  int inputMessages = 0;

 protected:
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override {
    if (msg != platform::WM_QV_INPUT_MODE || !host) return CDialog::WindowProc(msg, wParam, lParam);
    ++inputMessages;
    const int input = static_cast<int>(static_cast<intptr_t>(wParam));
    if (input == -1) {
      const bool l1 = host->IsLls1Used() != 0, l2 = host->IsLls2Used() != 0, l3 = host->IsLls3Used() != 0;
      host->SetLlsSensors(l1, l2, l3);
      host->SetRegistratorInputMode(-1, l1 || l2 || l3);
      host->SetSmsInputMode(-1, l1 || l2 || l3);
    } else {
      host->SetRegistratorInputMode(input, static_cast<int>(lParam));
      host->SetSmsInputMode(input, static_cast<int>(lParam));
    }
    return 0;
  }
};

void BM_OldestPagesLoadVsReadWire(benchmark::State& state) {
  qv::QVDRV_Profile_t profile{};
  double wire = 0;
  if (!qv::bench::ProfileForPages(state, qv::bench::BenchController(0, 100), kBenchCom, kBaud, profile, wire)) return;
  // Two sensors, so that every round changes boxes on the other pages.
  qv::QVDRV_Flags_t flags{};
  qv::ProfileToFlags(flags, profile);
  flags.Lls1 = 1;
  flags.Lls3 = 1;
  qv::FlagsToProfile(flags, profile);
  MainWindow main;
  if (!main.Create()) {
    state.SkipWithError("no main window");
    return;
  }
  const std::vector<double> loads = qv::bench::TimedPageLoads(
      state, main.GetSafeHwnd(), qv::ModelKind::kOldest, profile,
      [&](bool loaded) {
        const bool sent = main.inputMessages == 9;
        main.inputMessages = 0;
        return loaded && sent ? nullptr : "LoadPages failed or the inputs page did not send its nine sensor messages";
      },
      [&](qv::CQVTabCtrl* host) { main.host = host; });
  main.DestroyWindow();
  if (loads.empty()) return;
  std::vector<double> ratios;
  for (double load : loads) ratios.push_back(load / wire);
  qv::bench::PutSamples(state, "load_ms", loads, 1000);
  qv::bench::CheckLoadsAgainstWire(state, ratios, wire, kGoal,
                                   "LoadPages within a tenth of the read's wire time (median and 90th percentile)");
}
BENCHMARK(BM_OldestPagesLoadVsReadWire)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
