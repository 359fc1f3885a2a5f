// The main of every benchmark: the report goes to the standard output as
// usual, while the engine's packet log (printf lines on the same standard
// output) goes to /dev/null, so that neither the report nor the figures
// carry a terminal's cost. A benchmark that reports an error (a result
// that did not check) fails the run.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <vector>

#include "resident_files.h"

namespace {

// An unbuffered-by-the-C-library stream buffer over a file descriptor.
class FdStreamBuf : public std::streambuf {
 public:
  explicit FdStreamBuf(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
  ~FdStreamBuf() override { sync(); }

 protected:
  int_type overflow(int_type c) override {
    if (Flush() != 0) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return Flush(); }

 private:
  int Flush() {
    const char* at = pbase();
    while (at < pptr()) {
      const ssize_t n = ::write(fd_, at, size_t(pptr() - at));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return -1;
      at += n;
    }
    setp(buffer_, buffer_ + sizeof buffer_);
    return 0;
  }

  int fd_;
  char buffer_[4096];
};

// The display reporter the flags ask for, counting the runs that failed.
class ErrorCountingReporter : public benchmark::BenchmarkReporter {
 public:
  ErrorCountingReporter() : inner_(benchmark::CreateDefaultDisplayReporter()) {}
  bool ReportContext(const Context& context) override { return inner_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) failures_ += run.error_occurred ? 1 : 0;
    inner_->ReportRuns(runs);
  }
  void Finalize() override { inner_->Finalize(); }
  int Failures() const { return failures_; }

 private:
  benchmark::BenchmarkReporter* inner_;  // the library's own, kept for the whole run
  int failures_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  std::fflush(stdout);
  const int report = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (report < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) {
    std::fprintf(stderr, "cannot keep the packet log out of the report\n");
    return 2;
  }
  ::close(null);
  ::fcntl(report, F_SETFD, FD_CLOEXEC);
  FdStreamBuf reportBuffer(report);
  std::streambuf* const saved = std::cout.rdbuf(&reportBuffer);

  // The benchmark's own code and libraries stay in the file cache.
  qv::bench::ResidentFiles own;
  own.HoldMappedBy(::getpid());

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int failures = 0;
  {
    ErrorCountingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    failures = reporter.Failures();
  }
  benchmark::Shutdown();

  std::cout.flush();
  std::cout.rdbuf(saved);
  if (failures > 0) std::fprintf(stderr, "%d benchmark run(s) failed their checks\n", failures);
  return failures > 0 ? 1 : 0;
}
