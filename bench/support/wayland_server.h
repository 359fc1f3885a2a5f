// A headless Wayland compositor (weston) of the benchmark's own, so that a
// program can be measured on the wayland platform. It listens in a runtime
// folder of its own, says which once its socket is there, and ends with the
// object.
#pragma once
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "bench/support/program_process.h"

namespace qv::bench {

class WaylandServer {
 public:
  WaylandServer() {
    if (runtime_.Path().empty()) return;
    const std::string socket = "qv-bench-" + std::to_string(getpid());
    std::string program = "weston";
    std::string backend = "--backend=headless-backend.so", socketArg = "--socket=" + socket;
    std::string width = "--width=1600", height = "--height=1200", idle = "--idle-time=0", noConfig = "--no-config";
    char* argv[] = {program.data(), backend.data(), socketArg.data(), width.data(),
                    height.data(),  idle.data(),    noConfig.data(),  nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
          entry.rfind("DISPLAY=", 0) != 0)
        env.push_back(entry);
    }
    env.push_back("XDG_RUNTIME_DIR=" + runtime_.Path());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReadySeconds);
    while (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
      if (std::filesystem::exists(runtime_.Path() + "/" + socket)) {
        display_ = socket;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~WaylandServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  WaylandServer(const WaylandServer&) = delete;
  WaylandServer& operator=(const WaylandServer&) = delete;

  // The socket's name (WAYLAND_DISPLAY) and its folder (XDG_RUNTIME_DIR);
  // the name is empty when the compositor did not start.
  const std::string& Display() const { return display_; }
  const std::string& RuntimeFolder() const { return runtime_.Path(); }

 private:
  static constexpr int kReadySeconds = 10;
  TempFolder runtime_;
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace qv::bench
