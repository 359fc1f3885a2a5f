// The ST pages' name lists: showing "Действия" (SyncStPages fills 64 event
// lists of 33 items and 16 parameter lists of 32) on the window thread, and
// the host's LoadStNames from a worker thread; each per item against a plain
// ComboAddString into a shown dialog from the same thread, in the same run.
// Goal: each run at most 1.5 times the plain adds (median and 90th
// percentile).
#include <benchmark/benchmark.h>

#include <boost/thread.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tab_host.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "common/st_names_record.h"
#include "link/thread_joins.h"
#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/dialog.h"

namespace {

using namespace platform;

constexpr int kEventItems = 64 * 33;
constexpr int kParamItems = 16 * 32;
constexpr int kSyncItems = kEventItems + kParamItems;
constexpr int kLoadItems = kSyncItems + 16 + 16 + 32;  // and the name edits
constexpr double kGoal = 1.5;
constexpr int kPlainCombo = 1001;

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double OnWorker(const std::function<void()>& work) {
  double seconds = 0;
  boost::thread worker([&] { seconds = Seconds(work); });
  qv::JoinServing(worker);
  return seconds;
}

struct Fixture {
  Fixture() {
    EnsureApplication();
    main.Create();
    ShowWindow(main.GetSafeHwnd(), SW_SHOW);
    host = std::make_unique<qv::CQVTabCtrl>();
    host->CreatePages(main.GetSafeHwnd());
    host->SetModelKind(qv::ModelKind::kSt);
    for (int i = 0; i < qv::kStParamNameCount; ++i) names.SetParamName(i, "Параметр номер " + std::to_string(i));
    for (int i = 0; i < qv::kStTimeEventNameCount; ++i) names.SetTimeEventName(i, "Событие " + std::to_string(i));
  }
  // The same number of items into one combo of a shown dialog.
  void PlainAdds(int items) {
    const HWND h = plain.GetSafeHwnd();
    ComboResetContent(h, kPlainCombo);
    for (int i = 0; i < items; ++i) {
      if (i % 33 == 0) ComboResetContent(h, kPlainCombo);
      ComboAddString(h, kPlainCombo, "Событие 12");
    }
  }

  CDialog main{tpl::Dialog(9701, "", {tpl::Tab(1000).Expand()}).Size(600, 300)};
  CDialog plain{tpl::Dialog(9702, "", {tpl::Combo(kPlainCombo)})};
  std::unique_ptr<qv::CQVTabCtrl> host;
  qv::StNamesRecord names;
};

Fixture& Fix() {
  static Fixture fixture;
  if (!fixture.plain.GetSafeHwnd()) {
    fixture.plain.Create();
    ShowWindow(fixture.plain.GetSafeHwnd(), SW_SHOW);
  }
  return fixture;
}

// Each run's time against the plain adds beside it.
struct Runs {
  std::vector<double> page, plain, ratio;
  void Add(double p, double q) {
    page.push_back(p);
    plain.push_back(q);
    ratio.push_back(p / q);
  }
};

void Report(benchmark::State& state, const Runs& runs, int items) {
  qv::bench::PutSamples(state, "us_per_item", runs.page, 1e6 / items);
  qv::bench::PutSamples(state, "plain_us_per_item", runs.plain, 1e6 / items);
  qv::bench::PutSamples(state, "ratio", runs.ratio);
  state.counters["goal"] = kGoal;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(runs.ratio, kGoal),
                       "per item at most 1.5 times a plain add (median and 90th percentile)");
}

void BM_ShowRulesTab(benchmark::State& state) {
  Fixture& f = Fix();
  Runs runs;
  for (auto _ : state) {
    const double p = Seconds([&] { f.host->SyncStPages(); });
    const double q = Seconds([&] { f.PlainAdds(kSyncItems); });
    state.SetIterationTime(p);
    runs.Add(p, q);
  }
  Report(state, runs, kSyncItems);
}
BENCHMARK(BM_ShowRulesTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadStNamesFromAWorker(benchmark::State& state) {
  Fixture& f = Fix();
  Runs runs;
  for (auto _ : state) {
    const double p = OnWorker([&] { f.host->LoadStNames(f.names); });
    const double q = OnWorker([&] { f.PlainAdds(kLoadItems); });
    state.SetIterationTime(p);
    runs.Add(p, q);
  }
  Report(state, runs, kLoadItems);
}
BENCHMARK(BM_LoadStNamesFromAWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
