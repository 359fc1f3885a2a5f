// Linked into every test program, with its main: before main, the map window gets no tiles
// from the network unless a test says where, and the web engine, which does
// not start as root with its sandbox, runs without it in tests. Under the
// thread sanitizer the uninstrumented Qt and system libraries are not
// checked, and the reports left in them are suppressed by tests/tsan.supp
// (TSAN_OPTIONS still overrides both).
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TestEnvironment {
  TestEnvironment() {
    setenv("QV_MAP_TILES", "", 0);
    if (geteuid() == 0) setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // A helper whose parent ended stays ours, to be ended with the tests.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
  }
};

const TestEnvironment kTestEnvironment;

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define QV_QUICK_EXIT 1

// The parent of every process, from /proc/<pid>/stat ("pid (name) state ppid").
std::map<pid_t, std::vector<pid_t>> ChildrenOfEachProcess() {
  std::map<pid_t, std::vector<pid_t>> children;
  DIR* proc = opendir("/proc");
  if (!proc) return children;
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid <= 0) continue;
    // Read with read(): a process that ended meanwhile fails it (ESRCH).
    const int fd = open((std::string("/proc/") + entry->d_name + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    char buffer[512];
    const ssize_t got = read(fd, buffer, sizeof buffer);
    close(fd);
    if (got <= 0) continue;
    const std::string stat(buffer, static_cast<size_t>(got));
    const size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) continue;
    std::istringstream rest(stat.substr(name_end + 1));
    char state = 0;
    pid_t parent = 0;
    if (rest >> state >> parent) children[parent].push_back(pid);
  }
  closedir(proc);
  return children;
}

// The helpers the tests started (the web engine's processes) would keep the
// test's output open after it ended, and the test would wait on them.
void EndHelperProcesses() {
  const auto children = ChildrenOfEachProcess();
  std::vector<pid_t> pending{getpid()};
  while (!pending.empty()) {
    const pid_t pid = pending.back();
    pending.pop_back();
    const auto found = children.find(pid);
    if (found == children.end()) continue;
    for (pid_t child : found->second) {
      kill(child, SIGKILL);
      pending.push_back(child);
    }
  }
}
#endif

}  // namespace

#if defined(__SANITIZE_THREAD__)
extern "C" const char* __tsan_default_options() {
  return "ignore_noninstrumented_modules=1 suppressions=" QV_TSAN_SUPPRESSIONS;
}
#endif

// The tests' application is kept until the process ends, and a web engine
// that a test started keeps its threads until then: the libraries' own ends
// at exit would race them. After the tests nothing is left to end, so the
// process ends at once, its helpers with it (not under the sanitizers, whose
// checks run at exit and where the web engine ends its own).
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
#ifdef QV_QUICK_EXIT
  EndHelperProcesses();
  std::fflush(nullptr);
  std::_Exit(result);
#endif
  return result;
}
