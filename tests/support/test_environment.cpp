// Linked into every test program: before main, the map window gets no tiles
// from the network unless a test says where, and the web engine, which does
// not start as root with its sandbox, runs without it in tests. Under the
// thread sanitizer the uninstrumented Qt and system libraries are not
// checked, and the reports left in them are suppressed by tests/tsan.supp
// (TSAN_OPTIONS still overrides both).
#include <unistd.h>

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
