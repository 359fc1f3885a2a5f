/*
 * Runs an emulated controller on a pseudo-terminal in a thread of its own. Plug opens the pair,
 * points the symbolic link at the terminal end and starts Serve, which on each turn sends noise if
 * asked, then queued raw bytes, then lets the emulator answer. Unplug stops the thread before it
 * closes the descriptors. The emulator and the raw queue have separate locks, and both outlive an
 * unplug, so bytes still queued go out after the next Plug.
 */
#include "support/emulated_com_port.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

#include "emulator/serve_turn.h"

namespace qv::test {

EmulatedComPort::EmulatedComPort(std::string linkPath, emu::EmulatorConfig config)
    : linkPath_(std::move(linkPath)), emulator_(std::move(config)) {}

EmulatedComPort::~EmulatedComPort() { Unplug(); }

bool EmulatedComPort::Plug() {
  // Plugged means that the thread is joinable, so a Plug that failed halfway still counts as
  // unplugged and can be tried again.
  if (Plugged()) return true;
  int master = -1;
  int terminal = -1;
  if (::openpty(&master, &terminal, nullptr, nullptr, nullptr) != 0) return false;
  master_.Reset(master);
  // The terminal end stays open here too: on Linux, reading the master fails once nobody holds the
  // other end.
  terminal_.Reset(terminal);
  char name[PATH_MAX];
  if (::ttyname_r(terminal, name, sizeof name) != 0) return false;
  if (!emu::MakeRaw(terminal) || !emu::MakeRaw(master)) return false;
  ::unlink(linkPath_.c_str());
  // symlink does not replace an existing name, so a link left from before has to be removed first.
  if (::symlink(name, linkPath_.c_str()) != 0) return false;
  // Cleared before the thread starts; left true by an earlier Unplug, it would end Serve at once.
  stop_ = false;
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void EmulatedComPort::Unplug() {
  stop_ = true;
  // The join comes before the descriptors are reset, because Serve uses the master until it
  // returns. Without a thread, as on a second Unplug, it is skipped.
  if (thread_.joinable()) thread_.join();
  ::unlink(linkPath_.c_str());
  terminal_.Reset();
  master_.Reset();
}

void EmulatedComPort::Serve() {
  while (!stop_) {
    if (babble_) Babble();
    WriteRaw();
    emu::ServeTurn(master_.Get(), emulator_, lock_, throttle_, {10, 10, 0});
  }
}

// Only while the line has room: nobody may be reading.
void EmulatedComPort::Babble() {
  static const uint8_t kNoise[] = {'~', 'n', 'o', 'i', 's', 'e', '\r', '\n'};
  pollfd out{master_.Get(), POLLOUT, 0};
  if (::poll(&out, 1, 0) == 1 && (out.revents & POLLOUT)) {
    if (::write(master_.Get(), kNoise, sizeof kNoise) < 0) return;
  }
}

void EmulatedComPort::SendRaw(const emu::Bytes& bytes) {
  std::lock_guard<std::mutex> hold(rawLock_);
  raw_.insert(raw_.end(), bytes.begin(), bytes.end());
}

size_t EmulatedComPort::RawPending() {
  std::lock_guard<std::mutex> hold(rawLock_);
  return raw_.size();
}

// What the line takes now, in small writes so that Serve never blocks long.
void EmulatedComPort::WriteRaw() {
  std::lock_guard<std::mutex> hold(rawLock_);
  while (!raw_.empty()) {
    pollfd out{master_.Get(), POLLOUT, 0};
    if (::poll(&out, 1, 0) != 1 || !(out.revents & POLLOUT)) return;
    // If the line takes every write whole, 600 bytes go out as 256, 256 and 88.
    const size_t n = std::min<size_t>(raw_.size(), 256);
    const ssize_t written = ::write(master_.Get(), raw_.data(), n);
    if (written <= 0) return;
    // A short write removes only what was taken; the rest stays at the front and keeps its order.
    raw_.erase(raw_.begin(), raw_.begin() + written);
  }
}

void EmulatedComPort::With(const std::function<void(emu::ControllerEmulator&)>& fn) {
  std::lock_guard<std::mutex> hold(lock_);
  // The lock is not recursive: fn must not call With or Stats on this port, or it would wait for
  // itself.
  fn(emulator_);
}

emu::EmulatorStats EmulatedComPort::Stats() {
  std::lock_guard<std::mutex> hold(lock_);
  return emulator_.Stats();
}

emu::EmulatorConfig DefaultKeyController(uint8_t devType, uint32_t fw, uint32_t id) {
  emu::EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.id = id;
  config.key = "7777777777777777";
  return config;
}

}  // namespace qv::test
