// A virtual X server (Xvfb) of the benchmark's own, so that a program can be
// measured on the xcb platform as on a user's desktop. It takes the first
// free display, says which once it accepts connections, and ends with the
// object.
#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

extern char** environ;

namespace qv::bench {

class XServer {
 public:
  XServer() {
    int ready[2];
    if (pipe(ready) != 0) return;
    fcntl(ready[0], F_SETFD, FD_CLOEXEC);
    std::string fd = std::to_string(ready[1]);
    std::string program = "Xvfb";
    std::string displayfd = "-displayfd", screen = "-screen", zero = "0", size = "1600x1200x24";
    std::string nolisten = "-nolisten", tcp = "tcp", noreset = "-noreset";
    char* argv[] = {program.data(), displayfd.data(), fd.data(),  screen.data(),  zero.data(),
                    size.data(),    nolisten.data(),  tcp.data(), noreset.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    // The server writes its display number once it is ready.
    std::string number;
    pollfd p{ready[0], POLLIN, 0};
    while (pid_ > 0 && poll(&p, 1, kReadyTimeoutMs) > 0) {
      char c;
      const ssize_t n = read(ready[0], &c, 1);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0 || c == '\n') break;
      number += c;
    }
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~XServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  // ":N", or empty when the server did not start.
  const std::string& Display() const { return display_; }

 private:
  static constexpr int kReadyTimeoutMs = 10000;
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace qv::bench
