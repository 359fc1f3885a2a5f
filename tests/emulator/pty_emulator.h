// The emulated controller behind a pseudo-terminal, both ends raw.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "emulator/controller_emulator.h"
#include "emulator/wire_throttle.h"

namespace qv::emu {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }
  int Get() const { return fd_; }
  int Release();
  void Reset(int fd = -1);

 private:
  int fd_ = -1;
};

// Puts a terminal into raw mode; false on failure.
bool MakeRaw(int fd);
// Writes all n bytes; false on failure.
bool WriteAll(int fd, const uint8_t* data, size_t n);

class PtyEmulator {
 public:
  explicit PtyEmulator(EmulatorConfig config, int pauseBetweenWritesMs = 10);
  ~PtyEmulator();
  PtyEmulator(const PtyEmulator&) = delete;
  PtyEmulator& operator=(const PtyEmulator&) = delete;

  // Opens the pseudo-terminal; the path of its terminal side is then Path().
  bool Open(std::string& error);
  const std::string& Path() const { return path_; }

  // Answers what arrives until stop is set.
  void Serve(const std::atomic<bool>& stop);
  // Serve on a thread of its own, until Stop or destruction.
  void Start();
  void Stop();
  // Paces what goes in and out to the wire time of baud (0: off); before Start.
  void SetThrottle(int baud) { throttle_.SetBaud(baud); }
  // Bytes read from the host and written to it so far.
  uint64_t BytesIn() const { return throttle_.BytesIn(); }
  uint64_t BytesOut() const { return throttle_.BytesOut(); }

  EmulatorStats Stats();
  // Runs fn on the controller while it answers nothing.
  void With(const std::function<void(ControllerEmulator&)>& fn);
  bool InSession();

 private:
  std::mutex lock_;  // guards emulator_
  ControllerEmulator emulator_;
  int pauseMs_;
  WireThrottle throttle_;
  UniqueFd master_;
  UniqueFd terminal_;  // kept open so that the master side never reads end-of-file
  std::string path_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace qv::emu
