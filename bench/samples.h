// Figures of repeated readings: the median says what a reading costs, the
// 90th percentile that a stall in one of them is not hidden, the spread
// what the machine's load did to them.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace qv::bench {

// The growth a "linear" goal allows: 1.2 times the growth of what is read.
inline constexpr double kLinearSlack = 1.2;

// The value at fraction p (0..1) of the sorted readings, by nearest rank.
inline double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t rank = size_t(std::ceil(p * double(values.size())));
  return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

// The middle reading (the mean of the middle two for an even count).
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double P90(const std::vector<double>& values) { return Percentile(values, 0.9); }

// The fewest readings a goal is checked on.
inline constexpr size_t kMinSamples = 5;

// Enough readings, the median at most goal and the 90th percentile at most
// p90Goal.
inline bool MedianAndP90AtMost(const std::vector<double>& values, double goal, double p90Goal) {
  return values.size() >= kMinSamples && Median(values) <= goal && P90(values) <= p90Goal;
}
inline bool MedianAndP90AtMost(const std::vector<double>& values, double goal) {
  return MedianAndP90AtMost(values, goal, goal);
}

// Of rates: the rate of the 90th percentile of the readings' slowness.
inline double SlowP90(const std::vector<double>& rates) {
  std::vector<double> slowness;
  for (double r : rates) slowness.push_back(r > 0 ? 1 / r : HUGE_VAL);
  const double slow = P90(slowness);
  return slow > 0 ? 1 / slow : 0;
}

// Of rates: enough readings, the median and the slow 90th percentile at
// least goal.
inline bool MedianAndSlowP90AtLeast(const std::vector<double>& rates, double goal) {
  return rates.size() >= kMinSamples && Median(rates) >= goal && SlowP90(rates) >= goal;
}

// The seconds of one idle sample: QV_BENCH_IDLE_SECONDS, or 15.
inline int IdleSampleSeconds() {
  const char* text = std::getenv("QV_BENCH_IDLE_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 15;
}

// The readings as counters: name (the median), name_p90, name_min and
// name_max, each times scale.
inline void PutSamples(benchmark::State& state, const std::string& name, const std::vector<double>& values,
                       double scale = 1) {
  state.counters[name] = Median(values) * scale;
  state.counters[name + "_p90"] = P90(values) * scale;
  if (values.empty()) return;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  state.counters[name + "_min"] = *lo * scale;
  state.counters[name + "_max"] = *hi * scale;
}

}  // namespace qv::bench
