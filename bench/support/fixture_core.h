// The emulated controller stands for a device of its own. On two or more
// cores its serving thread gets the last core the benchmark was given, and
// the thread that starts it keeps the others, so that what it starts later
// (the program, the hello dialog, the display servers) runs there: the
// emulator's pacing (a short spin at each end of the line's time) and its
// writes of a few bytes do not share the cores whose time is measured.
#pragma once
#include <sched.h>

#include <utility>

namespace qv::bench {

struct BenchCores {
  cpu_set_t fixture;
  cpu_set_t others;
  bool split = false;
};

// Taken from the affinity of the first caller, before any change.
inline const BenchCores& Cores() {
  static const BenchCores cores = [] {
    BenchCores c{};
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0 || CPU_COUNT(&all) < 2) return c;
    int last = -1;
    for (int i = 0; i < CPU_SETSIZE; ++i)
      if (CPU_ISSET(i, &all)) last = i;
    c.others = all;
    CPU_CLR(last, &c.others);
    CPU_ZERO(&c.fixture);
    CPU_SET(last, &c.fixture);
    c.split = true;
    return c;
  }();
  return cores;
}

// Runs start, which makes the fixture's thread, on the fixture's core; the
// calling thread is then left on the other cores.
template <class Start>
void StartOnFixtureCore(Start&& start) {
  const BenchCores& c = Cores();
  if (c.split) sched_setaffinity(0, sizeof c.fixture, &c.fixture);
  std::forward<Start>(start)();
  if (c.split) sched_setaffinity(0, sizeof c.others, &c.others);
}

}  // namespace qv::bench
