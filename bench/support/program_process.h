// A program started as a process of its own for the whole-program
// benchmark, with what /proc tells of it: standard output to /dev/null,
// standard error read here for the lines "<name>: window shown" and
// "<name>: window idle <ns>" that QV_REPORT_SHOWN asks for.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace qv::bench {

using ProcessClock = std::chrono::steady_clock;

using qv::test::TempFolder;

struct ProgramStart {
  std::string path;              // the executable
  std::vector<std::string> env;  // NAME=value over the benchmark's own
  std::string folder;            // QV_PROGRAM_DIR; QV_DATA_DIR is its data/
  std::string port;              // QV_COM1
  std::string counted;           // standard error lines holding it are counted
};

class Program {
 public:
  explicit Program(const ProgramStart& start) : counted_(start.counted) {
    const std::string data = start.folder + "/data";
    std::filesystem::create_directories(data);
    std::vector<std::string> env;
    std::vector<std::string> set = start.env;
    set.push_back("QV_PROGRAM_DIR=" + start.folder);
    set.push_back("QV_DATA_DIR=" + data);
    set.push_back("QV_COM1=" + start.port);
    set.push_back("QV_REPORT_SHOWN=1");
    const std::vector<std::string> dropped = {"QT_QPA_PLATFORM", "DISPLAY",        "XAUTHORITY",
                                              "WAYLAND_DISPLAY", "QV_DEBUG_TRACE", "QT_LOGGING_RULES"};
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool keep = true;
      for (const std::string& d : dropped) keep = keep && name != d;
      for (const std::string& s : set) keep = keep && s.compare(0, name.size() + 1, name + "=") != 0;
      if (keep) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int err[2];
    if (pipe2(err, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::string program = start.path;
    char* argv[] = {program.data(), nullptr};
    started_ = ProcessClock::now();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(err[1]);
    if (pid_ <= 0) {
      close(err[0]);
      return;
    }
    reader_ = std::thread([this, fd = err[0]] { ReadStandardError(fd); });
  }

  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      for (int i = 0; i < 300 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) usleep(10000);
      if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
      }
    }
    if (reader_.joinable()) reader_.join();  // the pipe ends with the process
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }
  bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  // Seconds from the start to the first shown window; negative when it did
  // not come.
  double WaitShown() { return WaitFor(shownAt_); }
  // Seconds from the start to the first wait of the window thread with
  // nothing to do after that; negative when it did not come.
  double WaitIdle() { return WaitFor(idleAt_); }

  // The lines holding the counted text so far (the first kKeptLines kept).
  int Counted() {
    std::lock_guard<std::mutex> lock(mutex_);
    return countedLines_;
  }
  std::vector<std::string> CountedLines() {
    std::lock_guard<std::mutex> lock(mutex_);
    return keptLines_;
  }

  std::string Errors() {
    std::lock_guard<std::mutex> lock(mutex_);
    return errors_;
  }

 private:
  static constexpr int kTimeoutSeconds = 30;
  static constexpr size_t kKeptLines = 4096;
  static constexpr const char* kShown = ": window shown";
  static constexpr const char* kIdle = ": window idle ";

  double WaitFor(const ProcessClock::time_point& at) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!cv_.wait_for(lock, std::chrono::seconds(kTimeoutSeconds),
                      [&] { return at != ProcessClock::time_point{} || ended_; }))
      return -1;
    return at == ProcessClock::time_point{} ? -1 : std::chrono::duration<double>(at - started_).count();
  }

  void TakeLine(const std::string& line, ProcessClock::time_point now) {
    std::lock_guard<std::mutex> lock(mutex_);
    const std::string shown = kShown;
    const size_t idle = line.find(kIdle);
    if (line.size() > shown.size() && line.compare(line.size() - shown.size(), shown.size(), shown) == 0) {
      if (shownAt_ == ProcessClock::time_point{}) shownAt_ = now;
    } else if (idle != std::string::npos && idleAt_ == ProcessClock::time_point{}) {
      // The same monotonic clock as ours; the line may come after the wait.
      const long long ns = std::atoll(line.c_str() + idle + std::char_traits<char>::length(kIdle));
      idleAt_ = ProcessClock::time_point(std::chrono::nanoseconds(ns));
    } else if (!counted_.empty() && line.find(counted_) != std::string::npos) {
      ++countedLines_;
      if (keptLines_.size() < kKeptLines) keptLines_.push_back(line);
    } else if (errors_.size() < 8192) {
      errors_ += line + "\n";
    }
    cv_.notify_all();
  }

  void ReadStandardError(int fd) {
    std::string pending;
    char buffer[4096];
    for (;;) {
      const ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      const auto now = ProcessClock::now();
      pending.append(buffer, size_t(n));
      for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
        TakeLine(pending.substr(0, end), now);
    }
    close(fd);
    std::lock_guard<std::mutex> lock(mutex_);
    ended_ = true;
    cv_.notify_all();
  }

  const std::string counted_;
  pid_t pid_ = -1;
  ProcessClock::time_point started_;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable cv_;
  bool ended_ = false;
  ProcessClock::time_point shownAt_{};
  ProcessClock::time_point idleAt_{};
  int countedLines_ = 0;
  std::vector<std::string> keptLines_;
  std::string errors_;
};

// The CPU seconds of the whole process, its ended threads too, to the
// nanosecond (its stat file counts 10 ms clock ticks); negative when unread.
inline double ProcessCpuSeconds(pid_t pid) {
  clockid_t clock;
  timespec t{};
  if (clock_getcpuclockid(pid, &clock) != 0 || clock_gettime(clock, &t) != 0) return -1;
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A number field ("Name: 123") of a /proc file such as status or io.
inline long long ProcField(const std::string& path, const std::string& name) {
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);)
    if (line.compare(0, name.size() + 1, name + ":") == 0) return std::atoll(line.c_str() + name.size() + 1);
  return -1;
}

inline double RssMb(pid_t pid) {
  return double(ProcField("/proc/" + std::to_string(pid) + "/status", "VmRSS")) / 1024.0;
}

// The major faults of pid so far (pages it had to read from a file).
inline long MajorFaults(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t end = stat.rfind(')');
  if (end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(end + 2));
  std::string field;
  for (int i = 3; i <= 12 && fields >> field; ++i)
    if (i == 12) return std::atol(field.c_str());
  return -1;
}

// The bytes the process has read through read() and its kind so far.
inline long long BytesRead(pid_t pid) { return ProcField("/proc/" + std::to_string(pid) + "/io", "rchar"); }

// Context switches of the window thread (the process's first thread): each
// is one time it went to sleep or was put off, about once per wake.
inline long WindowThreadSwitches(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status";
  const long long voluntary = ProcField(path, "voluntary_ctxt_switches");
  const long long forced = ProcField(path, "nonvoluntary_ctxt_switches");
  return voluntary < 0 || forced < 0 ? -1 : long(voluntary + forced);
}

// The first of names that a library mapped by the process holds in its
// path; empty when none.
inline std::string MappedOf(pid_t pid, const std::vector<std::string>& names) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/maps");
  for (std::string line; std::getline(in, line);)
    for (const std::string& name : names)
      if (line.find(name) != std::string::npos) return name;
  return {};
}

}  // namespace qv::bench
