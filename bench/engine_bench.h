// Shared by the engine benchmarks: the packet log kept out of the report,
// and result checks whose failure fails the run.
#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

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

}  // namespace qv::bench
