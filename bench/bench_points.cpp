// Decoding a full 512-point GetPoints page with the codings a moving
// vehicle produces. Goal: 5 M points a second or more, the median of ten
// rounds and their 90th percentile.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"
#include "engine/point_pages.h"

namespace {

constexpr double kRoundSeconds = 0.1;
constexpr double kGoalPointsPerSecond = 5e6;

struct Writer {
  std::vector<uint8_t> bytes;
  void U8(uint32_t v) { bytes.push_back(uint8_t(v)); }
  void Be16(uint32_t v) { U8(v >> 8), U8(v); }
  void Be24(uint32_t v) { U8(v >> 16), Be16(v); }
  void Be32(uint32_t v) { Be16(v >> 16), Be16(v); }
};

// One block of n points with the codings a moving vehicle produces.
void Block(Writer& w, size_t n, bool more) {
  w.U8(uint32_t(n | (more ? 0x80 : 0)));
  w.Be16(0);
  w.Be24(0xFFFFFF);                               // every column coded
  w.U8(0x0D), w.U8(0x0D), w.U8(uint32_t(n - 2));  // event: one run
  w.U8(0x12), w.U8(0x12), w.U8(uint32_t(n - 2));  // status: one run
  for (int c = 0; c < 2; ++c) {                   // latitude, longitude: signed 2-byte deltas
    w.Be32(554512345 + c), w.U8(0x01);
    for (size_t i = 1; i < n; ++i) w.Be16(uint32_t(i % 2 ? 150 : 0xFF9C));
  }
  w.Be32(86400), w.U8(0x01);  // time: one-byte deltas
  for (size_t i = 1; i < n; ++i) w.U8(30);
  w.Be16(120), w.U8(0x00);  // altitude: no base, no parts
  w.U8(0x00), w.U8(45);     // course: 4-bit deltas
  for (size_t i = 1; i < n; i += 2) w.U8(0x1F);
  w.U8(0x00), w.U8(60);  // speed: 4-bit deltas
  for (size_t i = 1; i < n; i += 2) w.U8(0x21);
  for (int c = 0; c < 3; ++c) {  // counters: one-byte base
    w.Be24(1000), w.U8(0x01);
    for (size_t i = 1; i < n; ++i) w.U8(2);
  }
  for (int c = 0; c < 5; ++c) w.U8(0x80), w.U8(uint32_t(10 + c));  // AN3..AN1, outputs, inputs
  for (int c = 0; c < 3; ++c) w.Be16(500), w.U8(0x02);             // LLS
  for (int i = 0; i < 5; ++i) w.U8(uint32_t(i == 0 ? 3 : i));      // card record
  w.U8(0);
}

std::vector<uint8_t> FullPage() {
  Writer w;
  w.Be32(1000);
  w.Be32(0);
  for (int b = 0; b < 6; ++b) Block(w, 80, true);
  Block(w, 32, false);
  return w.bytes;
}

// Rounds of at least 100 ms of this thread's processor time each (the time
// others' load takes from it is left out); the median round and the 90th
// percentile of the slow ones hold the goal.
void BM_DecodeFullPage(benchmark::State& state) {
  const std::vector<uint8_t> page = FullPage();
  auto area = std::make_unique<qv::QVDRV_PointArea_t>();
  const qv::bench::QuietStdout quiet;
  const uint8_t* end = nullptr;
  std::vector<double> rates;  // points per second of each round
  int64_t pages = 0;
  for (auto _ : state) {
    const double start = qv::bench::ThreadCpuSeconds();
    int64_t round = 0;
    double took = 0;
    do {
      end = qv::ParsePoints_V5_m104(page.data(), page.size(), *area);
      benchmark::DoNotOptimize(end);
      benchmark::ClobberMemory();
      ++round;
    } while ((took = qv::bench::ThreadCpuSeconds() - start) < kRoundSeconds);
    pages += round;
    rates.push_back(double(round) * double(area->PageCount) / took);
  }
  qv::bench::Require(end != nullptr && area->PageCount == 512, "the page was not decoded");
  state.SetItemsProcessed(pages * area->PageCount);
  state.counters["mpoints_per_s"] = qv::bench::Median(rates) / 1e6;
  state.counters["mpoints_per_s_p90_slow"] = qv::bench::SlowP90(rates) / 1e6;
  state.counters["goal_mpoints_per_s"] = kGoalPointsPerSecond / 1e6;
  qv::bench::CheckGoal(state, qv::bench::MedianAndSlowP90AtLeast(rates, kGoalPointsPerSecond),
                       "a full points page decoded at 5 M points a second or more");
}
BENCHMARK(BM_DecodeFullPage)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
