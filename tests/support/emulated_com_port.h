// An emulated controller on a pseudo-terminal behind a fixed path (a
// symbolic link), so that it can be unplugged and plugged in again: unplug
// closes the pseudo-terminal (writes to it fail, the path is gone), plug
// opens a new one under the same path. The controller keeps its state.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "emulator/controller_emulator.h"
#include "emulator/pty_emulator.h"
#include "emulator/wire_throttle.h"

namespace qv::test {

class EmulatedComPort {
 public:
  EmulatedComPort(std::string linkPath, emu::EmulatorConfig config);
  ~EmulatedComPort();
  EmulatedComPort(const EmulatedComPort&) = delete;
  EmulatedComPort& operator=(const EmulatedComPort&) = delete;

  const std::string& Path() const { return linkPath_; }
  bool Plug();
  void Unplug();
  bool Plugged() const { return thread_.joinable(); }

  // Runs fn on the controller while it answers nothing.
  void With(const std::function<void(emu::ControllerEmulator&)>& fn);
  emu::EmulatorStats Stats();
  // Paces the answers to the wire time of baud (0: no pacing), from the
  // next answer on.
  void SetThrottle(int baud) { throttle_.SetBaud(baud); }
  // A line that keeps babbling: noise that never makes a frame, every 10 ms.
  void SetBabble(bool on) { babble_ = on; }
  // Raw bytes the controller writes between exchanges (its console text),
  // sent in order as the line takes them; RawPending counts those not yet written.
  void SendRaw(const emu::Bytes& bytes);
  size_t RawPending();
  uint64_t BytesIn() const { return throttle_.BytesIn(); }
  uint64_t BytesOut() const { return throttle_.BytesOut(); }

 private:
  void Serve();
  void Babble();
  void WriteRaw();

  std::string linkPath_;
  std::mutex lock_;  // guards emulator_
  emu::ControllerEmulator emulator_;
  emu::UniqueFd master_;
  emu::UniqueFd terminal_;
  emu::WireThrottle throttle_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> babble_{false};
  std::mutex rawLock_;  // guards raw_
  emu::Bytes raw_;
  std::thread thread_;
};

// A configuration whose key is the key of a controller without a password.
emu::EmulatorConfig DefaultKeyController(uint8_t devType = 5, uint32_t fw = 104, uint32_t id = 1234);

}  // namespace qv::test
