// Linked into every test program: before main, the map window gets no tiles
// from the network unless a test says where, and the web engine, which does
// not start as root with its sandbox, runs without it in tests.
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
