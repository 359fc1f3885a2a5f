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
#include <chrono>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "bench/support/profile_read.h"
#include "engine/profile_flags.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "platform/user_messages.h"

namespace {

using Clock = std::chrono::steady_clock;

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
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  qv::QVDRV_Profile_t profile{};
  double wire = 0;
  if (!qv::bench::ReadProfileOverWire(qv::bench::BenchController(0, 100), kBenchCom, kBaud, profile, wire)) {
    state.SkipWithError("no profile read from the emulator");
    return;
  }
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
  std::vector<double> loads;
  {
    qv::CQVTabCtrl host;
    host.CreatePages(main.GetSafeHwnd());
    host.SetModelKind(qv::ModelKind::kOldest);
    main.host = &host;
    for (auto _ : state) {
      main.inputMessages = 0;
      const auto start = Clock::now();
      const bool loaded = host.LoadPages(profile);
      loads.push_back(std::chrono::duration<double>(Clock::now() - start).count());
      if (!loaded || main.inputMessages != 9) {
        state.SkipWithError("LoadPages failed or the inputs page did not send its nine sensor messages");
        break;
      }
    }
    main.host = nullptr;
  }
  main.DestroyWindow();
  if (loads.empty()) return;
  std::vector<double> ratios;
  for (double load : loads) ratios.push_back(load / wire);
  state.counters["read_wire_ms"] = wire * 1000;
  qv::bench::PutSamples(state, "load_ms", loads, 1000);
  qv::bench::PutSamples(state, "vs_read_wire", ratios);
  state.counters["goal"] = kGoal;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(ratios, kGoal),
                       "LoadPages within a tenth of the read's wire time (median and 90th percentile)");
}
BENCHMARK(BM_OldestPagesLoadVsReadWire)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
