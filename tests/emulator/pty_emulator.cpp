/*
 * Runs an emulated controller behind a pseudo-terminal that a host opens by path like a serial
 * port. Open must come first: it creates both ends and makes them raw. Start then runs Serve on a
 * thread, one ServeTurn after another, until Stop. Stats, With and InSession share the turn's
 * lock, so other threads may call them meanwhile.
 */
#include "emulator/pty_emulator.h"

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "emulator/serve_turn.h"

namespace qv::emu {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) Reset(other.Release());
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

bool MakeRaw(int fd) {
  termios mode{};
  if (::tcgetattr(fd, &mode) != 0) return false;
  ::cfmakeraw(&mode);
  return ::tcsetattr(fd, TCSANOW, &mode) == 0;
}

bool WriteAll(int fd, const uint8_t* data, size_t n) {
  while (n > 0) {
    const ssize_t written = ::write(fd, data, n);
    if (written < 0) {
      // A signal came before any byte was written; the write is simply repeated.
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    n -= size_t(written);
  }
  return true;
}

PtyEmulator::PtyEmulator(EmulatorConfig config, int pauseBetweenWritesMs)
    : emulator_(std::move(config)), pauseMs_(pauseBetweenWritesMs) {}

PtyEmulator::~PtyEmulator() { Stop(); }

bool PtyEmulator::Open(std::string& error) {
  int master = -1;
  int terminal = -1;
  if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) {
    error = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  // Both ends are owned before the next step that can fail, so an early return leaks neither.
  master_.Reset(master);
  terminal_.Reset(terminal);
  char name[PATH_MAX];
  if (::ttyname_r(terminal, name, sizeof name) != 0) {
    error = "ttyname_r failed";
    return false;
  }
  path_ = name;
  if (!MakeRaw(terminal) || !MakeRaw(master)) {
    error = std::string("raw mode: ") + std::strerror(errno);
    return false;
  }
  return true;
}

void PtyEmulator::Serve(const std::atomic<bool>& stop) {
  const bool babble = emulator_.Config().faults.babble;
  const Bytes noise = ControllerEmulator::Noise();
  // Noise that nobody reads must not block the loop; a babbler writes nothing else.
  if (babble) ::fcntl(master_.Get(), F_SETFL, ::fcntl(master_.Get(), F_GETFL) | O_NONBLOCK);
  while (!stop) {
    if (babble && ::write(master_.Get(), noise.data(), noise.size()) < 0) {
      // a full line drops the noise
    }
    // The short wait for bytes lets an idle loop notice stop soon.
    ServeTurn(master_.Get(), emulator_, lock_, throttle_, {babble ? 5 : 20, 20, pauseMs_});
  }
}

void PtyEmulator::Start() {
  // Assigning to a thread that is still joinable would terminate the program.
  if (thread_.joinable()) return;
  stop_ = false;
  thread_ = std::thread([this] { Serve(stop_); });
}

void PtyEmulator::Stop() {
  // The flag must be set before the join, or Serve would not return.
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

EmulatorStats PtyEmulator::Stats() {
  std::lock_guard<std::mutex> hold(lock_);
  return emulator_.Stats();
}

void PtyEmulator::With(const std::function<void(ControllerEmulator&)>& fn) {
  // The mutex is not recursive, so fn must not call With, Stats or InSession.
  std::lock_guard<std::mutex> hold(lock_);
  fn(emulator_);
}

bool PtyEmulator::InSession() {
  std::lock_guard<std::mutex> hold(lock_);
  return emulator_.InSession();
}

}  // namespace qv::emu
