// Paces the emulator's output to the wire time of a baud rate (8N1: ten bit
// times per byte), so that time-outs and speeds behave as on a real line.
#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace qv::emu {

inline constexpr int kBitsPerByte = 10;  // start, 8 data, stop

// The time n bytes take on the wire at baud.
std::chrono::nanoseconds WireTime(size_t n, int baud);

class WireThrottle {
 public:
  // baud 0: no pacing.
  explicit WireThrottle(int baud = 0) : baud_(baud) {}
  // Any thread, also while another one writes.
  void SetBaud(int baud) { baud_ = baud; }
  int Baud() const { return baud_; }

  // Writes all n bytes to fd in small chunks, none before the line would
  // have carried it: byte k (from 0) of a write that starts on an idle line
  // at t0 is written no earlier than t0 + (k + 1) byte times; a write while
  // the line still carries an earlier one starts where that one ends. Returns
  // once the last byte is written; false on a write error.
  bool Write(int fd, const uint8_t* data, size_t n);
  // n bytes just read arrived at once through the pseudo-terminal: wait the
  // time the line would have taken to carry them.
  void Received(size_t n);

  // Bytes carried each way so far, paced or not (any thread).
  uint64_t BytesIn() const { return bytesIn_; }
  uint64_t BytesOut() const { return bytesOut_; }

 private:
  std::atomic<int> baud_;
  std::chrono::steady_clock::time_point lineFree_{};  // when the line has carried the last byte written
  std::atomic<uint64_t> bytesIn_{0};
  std::atomic<uint64_t> bytesOut_{0};
};

// Takes "--throttle BAUD" out of the arguments (argc shrinks); 0 when absent,
// -1 when its value is missing or not a positive number.
int TakeThrottleOption(int& argc, char** argv);

}  // namespace qv::emu
