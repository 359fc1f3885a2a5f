// Feeding the map window: 10,000 and 100,000 points handed over from a
// worker thread a page of 512 at a time, as the report viewer hands them,
// until the page holds all their markers (tiles off), each feed on a new
// map window. Ten runs, each feeding both sizes in turn (the order swaps
// every run), the growth that of each run. Goals, for the median and the
// 90th percentile: 100,000 points shown within 3 s (0.03 ms per point), and
// the feed of 100,000 at most 12 times that of 10,000 (linear, 1.2 times
// the points' growth).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/map_probe.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "platform/wait.h"
#include "platform/webview/web_browser.h"
#include "resources/map_dialog.h"
#include "tools/map_window.h"

namespace {

constexpr int kSmallFeed = 10000;
constexpr int kLargeFeed = 100000;
constexpr int kPagePoints = 512;  // every page's last point is the flagged one
constexpr int kRuns = 10;         // the 90th percentile is not the slowest run
constexpr double kGoalSeconds = 3.0;
constexpr double kGoalGrowth = qv::bench::kLinearSlack * kLargeFeed / kSmallFeed;

bool LastOfPage(int i, int points) { return i % kPagePoints == kPagePoints - 1 || i == points - 1; }

// Seconds from the first page sent to a new map's page holding every marker
// of points; 0 (and the error set) when it did not.
double FeedSeconds(benchmark::State& state, int points) {
  qv::CGMapDlg map;
  map.Create();
  if (!qv::bench::WaitMapReady(map)) {
    state.SkipWithError("the map page did not get ready");
    return 0;
  }
  int expected = 0;
  for (int i = 0; i < points; ++i) expected += LastOfPage(i, points) ? 2 : 1;
  std::atomic<bool> sent{false};
  const auto start = std::chrono::steady_clock::now();
  std::thread viewer([&] {
    std::vector<qv::QVDRV_Point_t> page;
    for (int i = 0; i < points; ++i) {
      qv::QVDRV_Point_t& point = page.emplace_back();
      point.EventCode = i % 32;
      point.Time = {2026,
                    3,
                    4,
                    static_cast<uint8_t>(i / 3600 % 24),
                    static_cast<uint8_t>(i / 60 % 60),
                    static_cast<uint8_t>(i % 60),
                    0};
      point.Latitude = 55.0 + (i % 1000) * 0.0005;
      point.Longitude = 37.0 + (i / 1000) * 0.0005;
      point.Speed = static_cast<uint8_t>(i % 256);
      if (LastOfPage(i, points)) {
        map.ShowPoints(page.data(), page.size(), true);
        page.clear();
      }
    }
    sent = true;
  });
  // The GUI thread serves the worker's sends, then asks the page.
  platform::WaitUntil([&] { return sent.load(); }, qv::bench::kMapWaitMs);
  viewer.join();
  const int held = qv::bench::MarkerCount(map);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (held != expected) {
    state.SkipWithError("the page does not hold every marker");
    return 0;
  }
  return seconds;
}

void BM_MapFeedGrowth(benchmark::State& state) {
  setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
  setenv(qv::kMapTilesVariable, "", 1);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  platform::EnsureApplication();
  std::vector<double> small, large, growth;
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      const bool largeFirst = run % 2;
      const double first = FeedSeconds(state, largeFirst ? kLargeFeed : kSmallFeed);
      const double second = first > 0 ? FeedSeconds(state, largeFirst ? kSmallFeed : kLargeFeed) : 0;
      if (second <= 0) return;
      small.push_back(largeFirst ? second : first);
      large.push_back(largeFirst ? first : second);
      growth.push_back(large.back() / small.back());
    }
    state.SetIterationTime(qv::bench::Median(large));
  }
  state.counters["points"] = kLargeFeed;
  qv::bench::PutSamples(state, "seconds_10k", small);
  qv::bench::PutSamples(state, "seconds", large);
  qv::bench::PutSamples(state, "growth", growth);
  state.counters["ms_per_point"] = qv::bench::Median(large) * 1000 / kLargeFeed;
  state.counters["goal_seconds"] = kGoalSeconds;
  state.counters["goal_growth"] = kGoalGrowth;
  qv::bench::CheckGoal(
      state, qv::bench::MedianAndP90AtMost(large, kGoalSeconds) && qv::bench::MedianAndP90AtMost(growth, kGoalGrowth),
      "100,000 points shown on the map within 3 s, at most 12 times the time of 10,000 (median and "
      "90th percentile)");
}

BENCHMARK(BM_MapFeedGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
