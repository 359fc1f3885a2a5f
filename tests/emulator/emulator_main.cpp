// qv-emulator: one emulated controller on a pseudo-terminal. Prints the
// terminal's path on its first line and serves until SIGINT or SIGTERM;
// then prints "bytes IN OUT", the bytes read from and written to the host.
#include <csignal>
#include <cstdio>

#include "emulator/emulator_options.h"
#include "emulator/pty_emulator.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

}  // namespace

int main(int argc, char** argv) {
  qv::emu::EmulatorConfig config;
  std::string error;
  const int throttle = qv::emu::TakeThrottleOption(argc, argv);
  if (throttle < 0) {
    std::fprintf(stderr, "--throttle needs a baud rate\n%s", qv::emu::kUsage);
    return 2;
  }
  if (!qv::emu::ParseOptions(argc, argv, config, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), qv::emu::kUsage);
    return 2;
  }
  qv::emu::PtyEmulator pty(config);
  pty.SetThrottle(throttle);
  if (!pty.Open(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
  std::signal(SIGPIPE, SIG_IGN);  // a reader that left does not end the program

  std::printf("%s\n", pty.Path().c_str());
  std::fflush(stdout);
  pty.Serve(g_stop);
  std::printf("bytes %llu %llu\n", static_cast<unsigned long long>(pty.BytesIn()),
              static_cast<unsigned long long>(pty.BytesOut()));
  return 0;
}
