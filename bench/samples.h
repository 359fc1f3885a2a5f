// Figures of repeated readings: the median says what a reading costs, the
// 90th percentile that a stall in one of them is not hidden, the spread
// what the machine's load did to them.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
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
