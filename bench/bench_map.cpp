// Feeding the map window: 100,000 points handed over from a worker thread a
// page of 512 at a time, as the report viewer hands them, until the page
// holds all their markers (tiles off). Goal: all of them shown within 3 s
// (0.03 ms per point).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>
#include <vector>

#include "bench/engine_bench.h"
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

constexpr int kPoints = 100000;
constexpr int kPagePoints = 512;  // every page's last point is the flagged one
constexpr double kGoalSeconds = 3.0;

void BM_MapFeed100k(benchmark::State& state) {
  setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
  setenv(qv::kMapTilesVariable, "", 1);
  if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  platform::EnsureApplication();
  for (auto _ : state) {
    qv::CGMapDlg map;
    map.Create();
    if (!qv::bench::WaitMapReady(map)) {
      state.SkipWithError("the map page did not get ready");
      return;
    }

    int expected = 0;
    std::atomic<bool> sent{false};
    const auto start = std::chrono::steady_clock::now();
    std::thread viewer([&] {
      std::vector<qv::QVDRV_Point_t> page;
      for (int i = 0; i < kPoints; ++i) {
        qv::QVDRV_Point_t& point = page.emplace_back();
        point.EventCode = i % 32;
        point.Time = {2026, 3, 4, static_cast<uint8_t>(i / 3600 % 24), static_cast<uint8_t>(i / 60 % 60),
                      static_cast<uint8_t>(i % 60), 0};
        point.Latitude = 55.0 + (i % 1000) * 0.0005;
        point.Longitude = 37.0 + (i / 1000) * 0.0005;
        point.Speed = static_cast<uint8_t>(i % 256);
        if (i % kPagePoints == kPagePoints - 1 || i == kPoints - 1) {
          map.ShowPoints(page.data(), page.size(), true);
          page.clear();
        }
      }
      sent = true;
    });
    for (int i = 0; i < kPoints; ++i) expected += (i % kPagePoints == kPagePoints - 1 || i == kPoints - 1) ? 2 : 1;
    // The GUI thread serves the worker's sends, then asks the page.
    platform::WaitUntil([&] { return sent.load(); }, qv::bench::kMapWaitMs);
    viewer.join();
    const int held = qv::bench::MarkerCount(map);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (held != expected) {
      state.SkipWithError("the page does not hold every marker");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
    state.counters["points"] = kPoints;
    state.counters["markers"] = held;
    state.counters["ms_per_point"] = ms / kPoints;
    state.counters["seconds"] = ms / 1000;
    state.counters["goal_seconds"] = kGoalSeconds;
    qv::bench::CheckGoal(state, ms / 1000 <= kGoalSeconds, "100,000 points shown on the map within 3 s");
  }
}

BENCHMARK(BM_MapFeed100k)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
