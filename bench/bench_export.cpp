// The report export's figures: 100,000 unread points read by the exporter
// from an unthrottled emulator (points per second), written as one .lx file
// ten times and acknowledged. Goal: each writing (records made, written,
// flushed to the disk) within 1/100 of the reading's time on the wire at
// 115200 baud ("write_vs_wire", median and 90th percentile); "write_vs_read"
// sets it against the unthrottled reading. Run `bench_export | grep BM_`.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "bench/support/bench_controller.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/application.h"
#include "tools/report_exporter.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kBenchCom = 32;
constexpr uint32_t kQryMask = 0x2000000;
constexpr uint32_t kPoints = 100000;
constexpr int kBaud = 115200;
constexpr int kWrites = 10;  // of the file, from one reading
constexpr double kGoalVsWire = 0.01;

// Ring capacity exceeds the 100,000 generated points, so one reading can meet them all without the
// oldest being overwritten.
qv::emu::EmulatorConfig Controller() {
  qv::emu::EmulatorConfig config = qv::bench::BenchController();
  config.part3 = 1;  // the large flash: a ring of 171058 points
  config.generatedPoints = kPoints;
  return config;
}

// Reads the clock at the call, so it has to follow the timed step directly; anything put between
// is counted in.
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_ExportHundredThousandPoints(benchmark::State& state) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // The Qt platform variable has to be set before the application exists. Its overwrite flag is 0,
  // so a value already in the environment wins.
  platform::EnsureApplication();
  // mkdtemp replaces the six X's in place, so the string itself becomes the folder's name.
  std::string pattern = (std::filesystem::temp_directory_path() / "qv-export-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no folder");
    return;
  }
  const std::string inbox = pattern;
  double reading = 0, wire = 0;
  std::vector<double> writes;
  size_t points = 0;
  for (auto _ : state) {
    qv::emu::PtyEmulator emulator(Controller(), 0);
    std::string error;
    if (!emulator.Open(error)) {
      state.SkipWithError("no pseudo-terminal");
      break;
    }
    // No throttle is set, so the reading runs at full speed and its time at 115200 baud is
    // computed from the byte count instead.
    emulator.Start();
    ::setenv(("QV_COM" + std::to_string(kBenchCom)).c_str(), emulator.Path().c_str(), 1);
    {
      // The inner scope destroys the manager, the port's user, before the emulator is stopped.
      qv::QVDRVManager manager("/nonexistent", platform::HWND{});
      const bool port = manager.SetPort(kBenchCom, 1);
      // This first exchange authorises the new manager, which keeps the handshake out of the
      // reading's time and bytes. With no open port, Execute is skipped and the error text shows
      // -99.
      const int32_t answer = port ? manager.Execute(500, kQryMask, {}) : -99;
      if (!qv::IsAnswered(answer)) {
        state.SkipWithError(("no link to the emulator: " + std::to_string(answer)).c_str());
        break;
      }
      qv::CReportExporter exporter(&manager, platform::HWND{});
      const uint64_t before = emulator.BytesIn() + emulator.BytesOut();
      auto start = Clock::now();
      const bool read = exporter.ReadNewPoints(-1);
      reading += Seconds(start);
      const uint64_t bytes = emulator.BytesIn() + emulator.BytesOut() - before;
      wire += std::chrono::duration<double>(qv::emu::WireTime(size_t(bytes), kBaud)).count();
      points = exporter.Points().size();
      // A failed reading skips the writing, and the first failed write ends the loop.
      bool written = read;
      for (int w = 0; w < kWrites && written; ++w) {
        start = Clock::now();
        written = exporter.WriteLxFile(inbox);
        writes.push_back(Seconds(start));
        // Removed outside the timed span, so the next write starts without the previous file.
        std::filesystem::remove(exporter.WrittenPath());
      }
      // Points are acknowledged only once every write has succeeded.
      const bool acked = written && exporter.ConfirmPointsRead();
      // The expected count is 100000 - 100001 / 32 = 100000 - 3125 = 96875, with integer division.
      if (!acked || points != kPoints - (kPoints + 1) / 32) {
        state.SkipWithError(("the export was not whole: " + std::to_string(points) + " points").c_str());
        break;
      }
    }
    emulator.Stop();
  }
  // Every break in the loop lands here, so the folder goes after a failure too.
  std::filesystem::remove_all(inbox);
  // Without a timed reading the divisions below would have a zero divisor.
  if (reading <= 0) return;
  const double n = double(state.iterations());
  std::vector<double> vsWire;
  // Each write is set against the mean wire time of one reading: 0.5 s against 100 s gives 0.005,
  // within the goal of 0.01.
  for (double w : writes) vsWire.push_back(w / (wire / n));
  state.counters["points"] = double(points);
  // Counts the generated points, not the 96875 the exporter keeps.
  state.counters["read_points_per_s"] = double(kPoints) * n / reading;
  state.counters["read_s"] = reading / n;
  state.counters["wire_s"] = wire / n;
  qv::bench::PutSamples(state, "write_s", writes);
  state.counters["write_vs_read"] = qv::bench::Median(writes) / (reading / n);
  qv::bench::PutSamples(state, "write_vs_wire", vsWire);
  state.counters["goal"] = kGoalVsWire;
  qv::bench::CheckGoal(state, qv::bench::MedianAndP90AtMost(vsWire, kGoalVsWire),
                       "writing within 1/100 of the reading's wire time (median and 90th percentile)");
}
// One iteration suffices, since the ten writes supply the samples for the percentiles.
BENCHMARK(BM_ExportHundredThousandPoints)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
