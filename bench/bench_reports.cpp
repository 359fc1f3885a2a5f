// The report viewer's figures. A full ring of 10,000 points read by the
// viewer at 115200 baud against the wire time of the bytes exchanged
// ("vs_wire"; goal at most 1.3). For 100,000 points: the sorted refill by time
// and by event (goal: within 1/100 of the download's wire time, estimated
// from the bytes per point of the first run), the text report and the .lx
// file (points per second) and the bytes per point the list keeps (goal at
// most 160). Run `bench_reports | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "bench/engine_bench.h"
#include "emulator/point_generator.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "link/device_key.h"
#include "link/exchange_result.h"
#include "link/qvdrv_manager.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/wait.h"
#include "resources/report_dialog.h"
#include "tools/qv3_report_dlg.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"
#include "tools/report_sort.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr uint32_t kQryMask = 0x2000000;
constexpr int kBaud = 115200;
constexpr uint32_t kRingPoints = 10000;
constexpr size_t kManyPoints = 100000;
double g_wireSecondsPerPoint = 0;  // measured by the reading benchmark

qv::emu::EmulatorConfig Controller(uint32_t points) {
  qv::emu::EmulatorConfig config;
  config.devType = 5;
  config.fw = 104;
  config.id = 1234;
  config.key = qv::kDefaultDeviceKey;
  config.ringCapacity = points;
  config.generatedPoints = points - 1;  // a full ring keeps one slot free
  return config;
}

std::vector<qv::QVDRV_Point_t> ManyPoints() {
  std::vector<qv::QVDRV_Point_t> points(kManyPoints);
  for (size_t i = 0; i < points.size(); ++i) {
    const qv::emu::EmuPoint e = qv::emu::GeneratedPoint(static_cast<uint32_t>(i));
    qv::QVDRV_Point_t& p = points[i];
    p.EventCode = (e.event >> 2) & 0x1F;
    p.Flags = e.status | (uint32_t(e.inputs) << 0);
    qv::SecsToDate(e.seconds, p.Time);
    p.Latitude = e.latitude;
    p.Longitude = e.longitude;
    p.Speed = e.speed;
    p.Course = uint16_t(e.courseHalf * 2);
    p.Counter1 = uint32_t(i);
  }
  return points;
}

// The generated points the viewer lists: all but those whose event the
// lists leave out by design.
size_t ListedOfGenerated(uint32_t count) {
  size_t listed = 0;
  for (uint32_t i = 0; i < count; ++i) listed += (qv::emu::GeneratedPoint(i).event >> 2) != qv::kNeverListedEvent;
  return listed;
}

void BM_ReadFullRingVsWire(benchmark::State& state) {
  const size_t expected = ListedOfGenerated(kRingPoints - 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  platform::EnsureApplication();
  double reading = 0, wire = 0;
  size_t points = 0;
  for (auto _ : state) {
    qv::emu::PtyEmulator emulator(Controller(kRingPoints), 0);
    std::string error;
    if (!emulator.Open(error)) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    emulator.SetThrottle(kBaud);
    emulator.Start();
    ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
    {
      qv::QVDRVManager manager("/nonexistent", platform::HWND{});
      const bool port = manager.SetPort(kBenchCom, 1);
      const int32_t answer = port ? manager.Execute(500, kQryMask, false, false, false) : -99;
      if (!qv::IsAnswered(answer)) {
        state.SkipWithError(("no link to the emulator: " + std::to_string(answer)).c_str());
        break;
      }
      qv::CQV3ReportDlg viewer(&manager);
      viewer.TimeParam = 3;
      viewer.Create();
      const uint64_t before = emulator.BytesIn() + emulator.BytesOut();
      const auto start = Clock::now();
      platform::SendMessage(viewer.GetSafeHwnd(), platform::WM_COMMAND,
                            platform::MAKEWPARAM(resources::kReadNewButton, platform::BN_CLICKED), 0);
      const bool done = platform::WaitUntil(
          [&] { return platform::GetWindowText(viewer.GetSafeHwnd()) == "Просмотр новых отчетов"; }, 120000);
      reading += std::chrono::duration<double>(Clock::now() - start).count();
      const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut() - before;
      wire += std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), kBaud)).count();
      points = viewer.Points().size();
      platform::SendMessage(viewer.GetSafeHwnd(), platform::WM_COMMAND, platform::MAKEWPARAM(platform::IDOK, platform::BN_CLICKED), 0);
      platform::WaitUntil([&] { return !platform::IsWindowVisible(viewer.GetSafeHwnd()); }, 5000);
      if (!done || points != expected) {
        state.SkipWithError(("the ring was not read whole: " + std::to_string(points) + (done ? "" : ", not done")).c_str());
        break;
      }
    }
    emulator.Stop();
  }
  if (wire <= 0) return;
  g_wireSecondsPerPoint = wire / double(state.iterations()) / double(kRingPoints - 1);
  const double ratio = reading / wire;
  state.counters["points"] = double(points);
  state.counters["points_listed_by_design"] = double(expected);
  state.counters["wire_s"] = wire / double(state.iterations());
  state.counters["vs_wire"] = ratio;
  state.counters["goal"] = 1.3;
  qv::bench::CheckGoal(state, ratio <= 1.3, "the reading within 1.3 times its wire time");
}
BENCHMARK(BM_ReadFullRingVsWire)->Unit(benchmark::kMillisecond)->Iterations(1);

void SortedRefill(benchmark::State& state, int column) {
  const std::vector<qv::QVDRV_Point_t> source = ManyPoints();
  std::vector<int64_t> spans(source.size(), 1);
  double took = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<qv::QVDRV_Point_t> points = source;
    std::vector<int64_t> s = spans;
    state.ResumeTiming();
    const auto start = Clock::now();
    qv::SortReport(points, s, column, false);
    took += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(points.data());
    if (points.size() != source.size()) state.SkipWithError("points lost");
  }
  const double each = took / double(state.iterations());
  state.counters["points_per_s"] = double(kManyPoints) / each;
  state.counters["bytes_per_point_kept"] = double(sizeof(qv::QVDRV_Point_t) + sizeof(int64_t));
  if (g_wireSecondsPerPoint > 0) {
    const double download = g_wireSecondsPerPoint * double(kManyPoints);
    state.counters["vs_download_wire"] = each / download;
    if (each > download / 100) state.SkipWithError("the refill took more than 1/100 of the download's wire time");
  }
  if (sizeof(qv::QVDRV_Point_t) + sizeof(int64_t) > 160) state.SkipWithError("more than 160 bytes per point");
}
void BM_SortedRefillByTime(benchmark::State& state) { SortedRefill(state, 0); }
void BM_SortedRefillByEvent(benchmark::State& state) { SortedRefill(state, 1); }
BENCHMARK(BM_SortedRefillByTime)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortedRefillByEvent)->Unit(benchmark::kMillisecond);

void BM_TextReport(benchmark::State& state) {
  const std::vector<qv::QVDRV_Point_t> points = ManyPoints();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string text = qv::ReportTextFile(points, qv::ReportLayout::kNewer, 1234, "now", 0);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kManyPoints));
  state.counters["bytes"] = double(bytes);
  if (bytes < kManyPoints * 200) state.SkipWithError("rows missing");
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond);

void BM_LxFile(benchmark::State& state) {
  const std::vector<qv::QVDRV_Point_t> points = ManyPoints();
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string lx = qv::LxFile(points, 1234);
    bytes = lx.size();
    benchmark::DoNotOptimize(lx.data());
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(kManyPoints));
  state.counters["bytes"] = double(bytes);
  if (bytes < kManyPoints * 31 / 32 * 160) state.SkipWithError("records missing");
}
BENCHMARK(BM_LxFile)->Unit(benchmark::kMillisecond);

}  // namespace
