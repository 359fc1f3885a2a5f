// A headless Wayland compositor of a test's or benchmark's own, so that a
// program can be run on the wayland platform: weston, which leaves title bars
// to its clients, or sway, which draws them itself (it offers
// zxdg_decoration_manager_v1). It listens in a runtime folder of its own,
// says which once its socket is there, and ends with the object. sway will
// not run as root: under root it runs as nobody.
#pragma once
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace qv::test {

// kWestonDrawing: weston drawing its screen (pixman) and letting clients
// take screenshots (weston-screenshooter).
enum class Compositor { kWeston, kWestonDrawing, kSway };

class WaylandServer {
 public:
  explicit WaylandServer(Compositor compositor) {
    if (runtime_.Path().empty()) return;
    std::vector<std::string> args, env = EnvironmentWithout({"XDG_RUNTIME_DIR=", "WAYLAND_DISPLAY=", "DISPLAY="});
    env.push_back("XDG_RUNTIME_DIR=" + runtime_.Path());
    std::string socket;  // empty: the compositor picks wayland-N
    if (compositor != Compositor::kSway) {
      socket = "qv-wayland-" + std::to_string(getpid());
      args = {"weston",
              "--backend=headless-backend.so",
              "--socket=" + socket,
              "--width=1600",
              "--height=1200",
              "--idle-time=0",
              "--no-config"};
      if (compositor == Compositor::kWestonDrawing) args.insert(args.end(), {"--use-pixman", "--debug"});
    } else {
      const std::string config = runtime_.Path() + "/sway.conf";
      // Every window floats at its own size, as on a stacking desktop.
      std::ofstream(config) << "xwayland disable\noutput HEADLESS-1 resolution 1600x1200\n"
                               "for_window [shell=\"xdg_shell\"] floating enable\n";
      args = {"sway", "--config", config};
      env.insert(env.end(), {"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman"});
    }
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (compositor == Compositor::kSway && uid == 0) {
      const passwd* nobody = getpwnam("nobody");
      if (!nobody || chown(runtime_.Path().c_str(), nobody->pw_uid, nobody->pw_gid) != 0) return;
      uid = nobody->pw_uid;
      gid = nobody->pw_gid;
    }
    pid_ = Spawn(args, env, uid, gid);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kReadySeconds);
    while (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
      const std::string found = socket.empty() ? PickedSocket() : socket;
      if (!found.empty() && std::filesystem::exists(runtime_.Path() + "/" + found)) {
        display_ = runtime_.Path() + "/" + found;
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

  // The socket's absolute path (a WAYLAND_DISPLAY); empty when the
  // compositor did not start.
  const std::string& Display() const { return display_; }

 private:
  static constexpr int kReadySeconds = 10;

  static std::vector<std::string> EnvironmentWithout(const std::vector<std::string>& prefixes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      bool dropped = false;
      for (const std::string& p : prefixes) dropped = dropped || entry.rfind(p, 0) == 0;
      if (!dropped) env.push_back(entry);
    }
    return env;
  }

  // Runs args as uid:gid, its output thrown away; the child's pid or -1.
  static pid_t Spawn(std::vector<std::string>& args, std::vector<std::string>& env, uid_t uid, gid_t gid) {
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    const bool other = uid != getuid();
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (other && (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0)) _exit(127);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  // The wayland-N socket a compositor made in the runtime folder.
  std::string PickedSocket() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(runtime_.Path(), ec)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("wayland-", 0) == 0 && name.find('.') == std::string::npos) return name;
    }
    return {};
  }

  TempFolder runtime_;
  pid_t pid_ = -1;
  std::string display_;
};

}  // namespace qv::test
