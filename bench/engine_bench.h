// Shared by the engine benchmarks: the packet log kept out of the report,
// and result checks whose failure fails the run.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qv::bench {

// Standard output goes to /dev/null while it lives: the engine logs its
// packets there.
class QuietStdout {
 public:
  QuietStdout() : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY);
    if (null >= 0) {
      ::dup2(null, STDOUT_FILENO);
      ::close(null);
    }
  }
  ~QuietStdout() {
    std::fflush(stdout);
    if (saved_ >= 0) {
      ::dup2(saved_, STDOUT_FILENO);
      ::close(saved_);
    }
  }
  QuietStdout(const QuietStdout&) = delete;
  QuietStdout& operator=(const QuietStdout&) = delete;

 private:
  int saved_;
};

// Ends the run with a failure when a benchmark did not produce its result:
// a figure measured on a failing path means nothing.
inline void Require(bool ok, const char* what) {
  if (ok) return;
  std::fflush(stdout);
  std::fprintf(stderr, "benchmark failed: %s\n", what);
  std::_Exit(1);
}

// The counters as "name=value" pairs, so that a run that misses its goal
// still shows what it measured.
inline std::string Figures(const benchmark::State& state) {
  std::string text;
  for (const auto& [name, counter] : state.counters) {
    if (counter.flags & benchmark::Counter::kIsRate) continue;  // shown by the report
    char value[48];
    std::snprintf(value, sizeof value, "%.4g", double(counter.value));
    text += (text.empty() ? "" : " ") + name + "=" + value;
  }
  return text;
}

// Fails the run when the goal does not hold; the failure names the goal and
// carries every figure. Held or not, the verdict goes to the standard error.
inline void CheckGoal(benchmark::State& state, bool holds, const std::string& goal) {
  const std::string line = goal + " [" + Figures(state) + "]";
  std::fprintf(stderr, "%s %s\n", holds ? "goal held:" : "GOAL MISSED:", line.c_str());
  if (!holds) state.SkipWithError(("goal missed: " + line).c_str());
}

}  // namespace qv::bench
