// Linked into every test program, with its main: before main, the map window gets no tiles
// from the network unless a test says where, and the web engine, which does
// not start as root with its sandbox, runs without it in tests. Under the
// thread sanitizer the uninstrumented Qt and system libraries are not
// checked, and the reports left in them are suppressed by tests/tsan.supp
// (TSAN_OPTIONS still overrides both).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("QV_MAP_TILES", "", 0);
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
  }
};

const TestEnvironment kTestEnvironment;

}  // namespace

#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() {
  return "ignore_noninstrumented_modules=1 suppressions=" QV_TSAN_SUPPRESSIONS;
}
#endif

// The tests' application is kept until the process ends, and a web engine
// that a test started keeps its threads until then: the libraries' own ends
// at exit would race them. After the tests nothing is left to end, so the
// process ends at once (not under the sanitizers, whose checks run at exit).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  std::fflush(nullptr);
  std::_Exit(result);
#endif
  return result;
}
