// The report viewer's figures. A full ring of 10,000 points read by the
// viewer at 115200 baud against the wire time of the bytes exchanged
// ("vs_wire"; goal at most 1.3, five readings). For 100,000 points: the
// sorted refill by time and by event (goal: within 1/100 of the download's
// wire time, estimated from the bytes per point of the first run, nine
// sorts), the text report and the .lx
// file (points per second) and the bytes per point the list keeps (goal at
// most 160). Both viewers' rows through their dialogs, the emulator
// unpaced (the newer model's viewer at 10,000 and 100,000 points, its map
// showing its page): after one reading not counted, nine readings of each
// size (five of 100,000), each from its first request (the worker takes
// the click at its next cycle, up to 500 ms later) to the list shown, next
// to a bare reading of the same pages by the manager just before it. The
// difference is the viewer's own cost (placing, the rows, the map, the
// progress), on the clock and in this process's processor time; the median
// of the latter and its 90th percentile grow at most 1.2 times as fast as
// the points listed (linear). The oldest viewer (each point inserted at its
// sorted place, newest first) reads 10,000 points and its model's full ring
// (29,123: no reading of that model holds more); its own cost and its
// sorted refill also stay within 1/100 of the wire time at 115200. Every
// goal holds for the median and the 90th percentile. Run
// `bench_reports | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "bench/cpu_time.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "bench/support/map_probe.h"
#include "emulator/point_generator.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "engine/commands.h"
#include "engine/device.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/folders.h"
#include "platform/list.h"
#include "platform/messages.h"
#include "platform/wait.h"
#include "resources/report_dialog.h"
#include "tools/oldest_report_viewer_dialog.h"
#include "tools/report_cells.h"
#include "tools/report_files.h"
#include "tools/report_sort.h"
#include "tools/report_viewer_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr uint32_t kQryMask = 0x2000000;
constexpr int kBaud = 115200;
constexpr uint32_t kRingPoints = 10000;
constexpr size_t kManyPoints = 100000;
constexpr int kRingReadings = 5;
constexpr int kSorts = 9;
constexpr double kGoalReadingVsWire = 1.3;
constexpr double kGoalShareOfWire = 0.01;
double g_wireSecondsPerPoint = 0;  // measured by the reading benchmark

qv::emu::EmulatorConfig Controller(uint32_t points, uint8_t devType = 5) {
  qv::emu::EmulatorConfig config = qv::bench::BenchController(devType);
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
  std::vector<double> readings, wires, ratios;
  size_t points = 0;
  for (auto _ : state) {
    qv::emu::PtyEmulator emulator(Controller(kRingPoints), 0);
    if (!qv::bench::StartOnPort(emulator, kBaud, kBenchCom)) {
      state.SkipWithError("no pseudo-terminal");
      return;
    }
    {
      qv::QVDRVManager manager("/nonexistent", platform::HWND{});
      manager.GetContext().PacketLogOff = 1;
      const bool port = manager.SetPort(kBenchCom, 1);
      const int32_t answer = port ? manager.Execute(500, kQryMask, {}) : -99;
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
      const double reading = std::chrono::duration<double>(Clock::now() - start).count();
      const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut() - before;
      const double wire = std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), kBaud)).count();
      points = viewer.Points().size();
      platform::SendMessage(viewer.GetSafeHwnd(), platform::WM_COMMAND,
                            platform::MAKEWPARAM(platform::IDOK, platform::BN_CLICKED), 0);
      platform::WaitUntil([&] { return !platform::IsWindowVisible(viewer.GetSafeHwnd()); }, 5000);
      if (!done || points != expected || wire <= 0) {
        state.SkipWithError(
            ("the ring was not read whole: " + std::to_string(points) + (done ? "" : ", not done")).c_str());
        break;
      }
      readings.push_back(reading);
      wires.push_back(wire);
      ratios.push_back(reading / wire);
    }
    emulator.Stop();
  }
  if (ratios.size() != size_t(state.iterations())) return;
  g_wireSecondsPerPoint = qv::bench::Median(wires) / double(kRingPoints - 1);
  state.counters["points"] = double(points);
  state.counters["points_listed_by_design"] = double(expected);
  qv::bench::PutSamples(state, "reading_s", readings);
  state.counters["wire_s"] = qv::bench::Median(wires);
  qv::bench::PutSamples(state, "vs_wire", ratios);
  state.counters["goal"] = kGoalReadingVsWire;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(ratios, kGoalReadingVsWire),
                       "the reading within 1.3 times its wire time (median and 90th percentile)");
}
BENCHMARK(BM_ReadFullRingVsWire)->Unit(benchmark::kMillisecond)->Iterations(kRingReadings);

// One reading of a whole ring through a viewer, the emulator unpaced.
struct ViewerReading {
  double seconds = 0;         // first request to the list shown
  double bareSeconds = 0;     // the same pages read by the manager alone
  double cpuSeconds = 0;      // this process's processor time in the reading
  double bareCpuSeconds = 0;  // and in the bare one
  double refillSeconds = 0;   // the sorted refill after a click on column 0 (oldest viewer)
  double wireSeconds = 0;     // the reading's bytes at 115200
  size_t points = 0;
  int rows = 0;
};

bool Answered(qv::QVDRVManager& manager, uint32_t mask) { return qv::IsAnswered(manager.Execute(500, mask, {})); }

// The ring's unread pages as the viewers ask for them, by the manager alone.
bool BareReading(qv::QVDRVManager& manager, size_t& points) {
  if (!Answered(manager, qv::CmdBit(qv::GetHwInfo))) return false;
  auto device = std::make_unique<qv::QVDRV_Device_t>();
  manager.GetDeviceState(device.get());
  const int32_t total = device->HwInfo.UnreadCount;
  int32_t read = 0;
  points = 0;
  while (read < total) {
    qv::QVDRV_CmdParams_t params{};
    manager.GetCommandParams(&params);
    params.PointSet = 0xFFFFFFFFu;
    params.PointFrom = device->HwInfo.RingRead + uint32_t(read);
    params.PointCount = 0;
    manager.SetCommandParams(params);
    if (!Answered(manager, qv::CmdBit(qv::GetPoints))) return false;
    manager.GetDeviceState(device.get());
    const int got = std::min<int>(device->Points.PageCount, int(qv::kPagePoints));
    if (got <= 0) break;
    for (int i = 0; i < got; ++i) points += device->Points.PointList[i].EventCode != qv::kNeverListedEvent;
    read += got;
  }
  return true;
}

template <class Viewer>
bool ReadThroughViewer(benchmark::State& state, uint8_t devType, uint32_t count, bool refill, ViewerReading& out) {
  qv::emu::PtyEmulator emulator(Controller(count + 1, devType), 0);
  if (!qv::bench::StartOnPort(emulator, 0, kBenchCom)) {
    state.SkipWithError("no pseudo-terminal");
    return false;
  }
  qv::QVDRVManager manager("/nonexistent", platform::HWND{});
  manager.GetContext().PacketLogOff = 1;
  if (!manager.SetPort(kBenchCom, 1) || !Answered(manager, kQryMask)) {
    state.SkipWithError("no link to the emulator");
    return false;
  }
  size_t barePoints = 0;
  const auto bareStart = Clock::now();
  const double bareCpu = qv::bench::ProcessCpuSeconds();
  if (!BareReading(manager, barePoints)) {
    state.SkipWithError("the bare reading failed");
    return false;
  }
  out.bareSeconds = std::chrono::duration<double>(Clock::now() - bareStart).count();
  out.bareCpuSeconds = qv::bench::ProcessCpuSeconds() - bareCpu;

  Viewer viewer(&manager);
  viewer.TimeParam = 3;
  viewer.Create();
  const platform::HWND h = viewer.GetSafeHwnd();
  // The newer viewer's map takes every point once its page is ready: the
  // reading starts on a ready map, whatever its size.
  if constexpr (requires { viewer.Map(); }) {
    if (!viewer.Map() || !qv::bench::WaitMapReady(*viewer.Map())) {
      state.SkipWithError("the map page did not get ready");
      return false;
    }
  }
  const uint64_t before = emulator.BytesIn() + emulator.BytesOut();
  // The worker takes the click at its next cycle, up to 500 ms later: the
  // reading is timed from its first request, which a watcher notes.
  const uint64_t inBefore = emulator.BytesIn();
  std::atomic<bool> watching{true};
  Clock::time_point start = Clock::now();
  double startCpu = qv::bench::ProcessCpuSeconds();
  std::thread watcher([&] {
    while (watching && emulator.BytesIn() == inBefore) std::this_thread::sleep_for(std::chrono::microseconds(100));
    start = Clock::now();
    startCpu = qv::bench::ProcessCpuSeconds();
  });
  platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(resources::kReadNewButton, platform::BN_CLICKED),
                        0);
  const auto done = [&] {
    return viewer.WorkerMode() == qv::kModeIdle &&
           platform::IsWindowVisible(platform::GetDlgItem(h, resources::kReportList));
  };
  const bool read = platform::WaitUntil(
      [&] { return platform::GetWindowText(h) == "Просмотр новых отчетов" && done(); }, 600000);
  const auto end = Clock::now();
  const double endCpu = qv::bench::ProcessCpuSeconds();
  watching = false;
  watcher.join();
  out.cpuSeconds = endCpu - startCpu;
  out.seconds = std::chrono::duration<double>(end - start).count();
  out.wireSeconds = std::chrono::duration<double>(
                        qv::emu::WireTime(size_t(emulator.BytesIn() + emulator.BytesOut() - before), kBaud))
                        .count();
  out.points = viewer.Points().size();
  out.rows = platform::ListGetItemCount(h, resources::kReportList);
  // The manager's own reading of the same pages says what a whole reading lists.
  bool ok = read && out.points == barePoints && barePoints >= ListedOfGenerated(count);
  if constexpr (requires { viewer.Map(); }) ok = ok && size_t(viewer.Map()->PointsTaken()) == out.points;
  if (ok && refill) {
    platform::NMLISTVIEW lv;
    lv.hdr.hwndFrom = platform::GetDlgItem(h, resources::kReportList);
    lv.hdr.idFrom = resources::kReportList;
    lv.hdr.code = platform::LVN_COLUMNCLICK;
    lv.iSubItem = 0;
    platform::SendMessage(h, platform::WM_NOTIFY, resources::kReportList, reinterpret_cast<platform::LPARAM>(&lv));
    // The refill begins with the rows deleted and ends with the list shown.
    ok = platform::WaitUntil([&] { return platform::ListGetItemCount(h, resources::kReportList) == 0; }, 10000);
    const auto refillStart = Clock::now();
    ok = ok && platform::WaitUntil([&] { return done(); }, 600000);
    out.refillSeconds = std::chrono::duration<double>(Clock::now() - refillStart).count();
    ok = ok && platform::ListGetItemCount(h, resources::kReportList) == int(out.points);
  }
  platform::SendMessage(h, platform::WM_COMMAND, platform::MAKEWPARAM(platform::IDOK, platform::BN_CLICKED), 0);
  platform::WaitUntil([&] { return !platform::IsWindowVisible(h); }, 10000);
  if (!ok)
    state.SkipWithError(("the ring was not read whole: " + std::to_string(out.points) + " of " +
                         std::to_string(barePoints) + " (generated " + std::to_string(ListedOfGenerated(count)) + ")" +
                         (read ? "" : ", not done"))
                            .c_str());
  return ok;
}

constexpr uint32_t kSmallReading = 10000;
constexpr uint32_t kLargeReading = 100000;
// The oldest model's ring holds 29,124 points: its largest reading.
constexpr uint32_t kOldestFullRing = 29123;
constexpr int kShortReadings = 9;
constexpr int kLongReadings = 5;

// The readings of one viewer at one size.
struct ViewerFigures {
  std::vector<double> seconds, bare, own, ownCpu, wire, refill;
  size_t points = 0;
  int rows = 0;
};

// The figures of one viewer by size, for the growth check.
template <class Viewer>
std::map<uint32_t, ViewerFigures>& Readings() {
  static std::map<uint32_t, ViewerFigures> readings;
  return readings;
}

template <class Viewer>
void ViewerRows(benchmark::State& state, uint8_t devType, bool oldest) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The newer viewer's map shows its page, as beside the program, tiles off.
  ::setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
  ::setenv(qv::kMapTilesVariable, "", 1);
  if (::geteuid() == 0) ::setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  platform::EnsureApplication();
  const uint32_t count = uint32_t(state.range(0));
  const bool large = count > kSmallReading;
  ViewerFigures figures;
  // A first reading of this size, not counted: the allocator and the page
  // tables grow to it once, and the readings after it pay what a reading
  // costs (the first one's own cost swings up to twice theirs).
  ViewerReading first;
  if (!ReadThroughViewer<Viewer>(state, devType, count, false, first)) return;
  for (auto _ : state) {
    ViewerReading reading;
    if (!ReadThroughViewer<Viewer>(state, devType, count, oldest && large, reading)) return;
    state.SetIterationTime(reading.seconds);
    figures.seconds.push_back(reading.seconds);
    figures.bare.push_back(reading.bareSeconds);
    figures.own.push_back(std::max(0.0, reading.seconds - reading.bareSeconds));
    figures.ownCpu.push_back(std::max(0.0, reading.cpuSeconds - reading.bareCpuSeconds));
    figures.wire.push_back(reading.wireSeconds);
    figures.refill.push_back(reading.refillSeconds);
    figures.points = reading.points;
    figures.rows = reading.rows;
  }
  Readings<Viewer>()[count] = figures;
  using qv::bench::Median;
  const double own = Median(figures.own);
  const double wire = Median(figures.wire);
  state.counters["points"] = double(figures.points);
  state.counters["rows"] = figures.rows;
  qv::bench::PutSamples(state, "reading_s", figures.seconds);
  qv::bench::PutSamples(state, "bare_s", figures.bare);
  qv::bench::PutSamples(state, "own_s", figures.own);
  qv::bench::PutSamples(state, "own_cpu_s", figures.ownCpu);
  state.counters["own_us_per_point"] = own / double(figures.points) * 1e6;
  state.counters["own_cpu_us_per_point"] = Median(figures.ownCpu) / double(figures.points) * 1e6;
  state.counters["wire_s"] = wire;
  // Each reading's own cost and refill against its own wire time.
  std::vector<double> ownShare, refillShare;
  for (size_t i = 0; i < figures.wire.size(); ++i) {
    ownShare.push_back(figures.own[i] / figures.wire[i]);
    refillShare.push_back(figures.refill[i] / figures.wire[i]);
  }
  qv::bench::PutSamples(state, "own_vs_wire_pct", ownShare, 100.0);
  if (!large) return;
  const auto small = Readings<Viewer>().find(kSmallReading);
  if (small == Readings<Viewer>().end()) {
    state.SkipWithError("no reading of 10,000 points to grow from");
    return;
  }
  // The viewer's own cost against the points' growth: the manager's share
  // and the fixed start (the worker's cycle) are left out. Its processor
  // time is checked: on a loaded machine the clock's difference of two
  // readings swings threefold between readings; it is shown beside it.
  using qv::bench::P90;
  const double growth = Median(figures.ownCpu) / Median(small->second.ownCpu);
  const double growthP90 = P90(figures.ownCpu) / P90(small->second.ownCpu);
  const double growthGoal = qv::bench::kLinearSlack * double(figures.points) / double(small->second.points);
  state.counters["own_growth"] = own / Median(small->second.own);
  state.counters["own_cpu_growth"] = growth;
  state.counters["own_cpu_growth_p90"] = growthP90;
  state.counters["own_growth_goal"] = growthGoal;
  const bool linear = figures.ownCpu.size() >= qv::bench::kMinSamples &&
                      small->second.ownCpu.size() >= qv::bench::kMinSamples && growth <= growthGoal &&
                      growthP90 <= growthGoal;
  if (!oldest) {
    qv::bench::CheckGoal(state, linear,
                         "the viewer's own cost grows linearly (within 1.2 times the points' growth; median and 90th "
                         "percentile)");
    return;
  }
  qv::bench::PutSamples(state, "refill_s", figures.refill);
  qv::bench::PutSamples(state, "refill_vs_wire_pct", refillShare, 100.0);
  qv::bench::CheckGoal(state,
                       linear && qv::bench::MedianAndP90AtMost(ownShare, kGoalShareOfWire) &&
                           qv::bench::MedianAndP90AtMost(refillShare, kGoalShareOfWire),
                       "sorted insert linear (within 1.2 times the points' growth), within 1 % of the wire time, "
                       "refill too (median and 90th percentile)");
}
void BM_NewerViewerRows(benchmark::State& state) { ViewerRows<qv::CQV3ReportDlg>(state, 5, false); }
void BM_OldestViewerRows(benchmark::State& state) { ViewerRows<qv::CReportDlg>(state, 0, true); }
// The short readings, cheap and the noisier, are taken more often.
BENCHMARK(BM_NewerViewerRows)
    ->Arg(kSmallReading)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kShortReadings);
BENCHMARK(BM_NewerViewerRows)
    ->Arg(kLargeReading)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kLongReadings);
BENCHMARK(BM_OldestViewerRows)
    ->Arg(kSmallReading)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kShortReadings);
BENCHMARK(BM_OldestViewerRows)
    ->Arg(kOldestFullRing)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kShortReadings);

void SortedRefill(benchmark::State& state, int column) {
  const std::vector<qv::QVDRV_Point_t> source = ManyPoints();
  std::vector<int64_t> spans(source.size(), 1);
  std::vector<double> sorts;
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<qv::QVDRV_Point_t> points = source;
    std::vector<int64_t> s = spans;
    state.ResumeTiming();
    const auto start = Clock::now();
    qv::SortReport(points, s, column, false);
    sorts.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    benchmark::DoNotOptimize(points.data());
    if (points.size() != source.size()) state.SkipWithError("points lost");
  }
  state.counters["points_per_s"] = double(kManyPoints) / qv::bench::Median(sorts);
  state.counters["bytes_per_point_kept"] = double(sizeof(qv::QVDRV_Point_t) + sizeof(int64_t));
  if (sizeof(qv::QVDRV_Point_t) + sizeof(int64_t) > 160) state.SkipWithError("more than 160 bytes per point");
  if (g_wireSecondsPerPoint <= 0) return;  // no reading to set it against
  const double download = g_wireSecondsPerPoint * double(kManyPoints);
  std::vector<double> shares;
  for (double s : sorts) shares.push_back(s / download);
  qv::bench::PutSamples(state, "vs_download_wire", shares);
  state.counters["goal"] = kGoalShareOfWire;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(shares, kGoalShareOfWire),
                       "the refill within 1/100 of the download's wire time (median and 90th percentile)");
}
void BM_SortedRefillByTime(benchmark::State& state) { SortedRefill(state, 0); }
void BM_SortedRefillByEvent(benchmark::State& state) { SortedRefill(state, 1); }
BENCHMARK(BM_SortedRefillByTime)->Unit(benchmark::kMillisecond)->Iterations(kSorts);
BENCHMARK(BM_SortedRefillByEvent)->Unit(benchmark::kMillisecond)->Iterations(kSorts);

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
