// The ST pages' name lists: showing "Действия" (SyncStPages fills 64 event
// lists of 33 items and 16 parameter lists of 32) on the window thread, and
// the host's LoadStNames from a worker thread; each per item against a plain
// ComboAddString into a shown dialog from the same thread, in the same run.
#include <benchmark/benchmark.h>

#include <boost/thread.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/tab_host.h"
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

void Report(benchmark::State& state, double pageSeconds, double plainSeconds, int items) {
  const double ratio = pageSeconds / plainSeconds;
  const double runs = double(state.iterations());
  state.counters["us_per_item"] = pageSeconds / runs / items * 1e6;
  state.counters["plain_us_per_item"] = plainSeconds / runs / items * 1e6;
  state.counters["ratio"] = ratio;
  if (ratio > kGoal) state.SkipWithError(("per item " + std::to_string(ratio) + " times a plain add").c_str());
}

void BM_ShowRulesTab(benchmark::State& state) {
  Fixture& f = Fix();
  double page = 0, plain = 0;
  for (auto _ : state) {
    const double p = Seconds([&] { f.host->SyncStPages(); });
    const double q = Seconds([&] { f.PlainAdds(kSyncItems); });
    state.SetIterationTime(p);
    page += p;
    plain += q;
  }
  Report(state, page, plain, kSyncItems);
}
BENCHMARK(BM_ShowRulesTab)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LoadStNamesFromAWorker(benchmark::State& state) {
  Fixture& f = Fix();
  double page = 0, plain = 0;
  for (auto _ : state) {
    const double p = OnWorker([&] { f.host->LoadStNames(f.names); });
    const double q = OnWorker([&] { f.PlainAdds(kLoadItems); });
    state.SetIterationTime(p);
    page += p;
    plain += q;
  }
  Report(state, page, plain, kLoadItems);
}
BENCHMARK(BM_LoadStNamesFromAWorker)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
