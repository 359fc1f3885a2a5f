#include "emulator/wire_throttle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "emulator/pty_emulator.h"

namespace qv::emu {

namespace {

using Clock = std::chrono::steady_clock;

// Bytes per write: about 0.7 ms of line time at 115200 baud.
constexpr size_t kChunk = 8;

// A timed sleep ends up to a tenth of a millisecond late (timer slack and
// the wake of an idle CPU), and at the end of a request or an answer that
// lateness adds to every exchange: so sleep to this much before the time,
// then spin until it has come. No yield: on a busy machine a yield can give
// the CPU away for milliseconds.
constexpr auto kWakeMargin = std::chrono::microseconds(200);

// Returns at t or soon after, never before.
void WaitUntil(Clock::time_point t) {
  std::this_thread::sleep_until(t - kWakeMargin);
  while (Clock::now() < t) {
  }
}

}  // namespace

std::chrono::nanoseconds WireTime(size_t n, int baud) {
  if (baud <= 0) return std::chrono::nanoseconds(0);
  return std::chrono::nanoseconds(static_cast<long long>(n) * kBitsPerByte * 1000000000LL / baud);
}

bool WireThrottle::Write(int fd, const uint8_t* data, size_t n) {
  bytesOut_ += n;
  const int baud = baud_;
  if (baud <= 0) return WriteAll(fd, data, n);
  // Each chunk goes out when the line has carried its last byte, so no byte
  // is ever ahead of the wire; the clock runs from the answer's first byte
  // (or from the end of what the line still carries).
  const auto start = std::max(lineFree_, Clock::now());
  size_t sent = 0;
  while (sent < n) {
    const size_t chunk = std::min(n - sent, kChunk);
    lineFree_ = start + WireTime(sent + chunk, baud);
    // Only the last chunk's lateness delays the answer's end.
    if (sent + chunk < n) {
      std::this_thread::sleep_until(lineFree_);
    } else {
      WaitUntil(lineFree_);
    }
    if (!WriteAll(fd, data + sent, chunk)) return false;
    sent += chunk;
  }
  return true;
}

void WireThrottle::Received(size_t n) {
  bytesIn_ += n;
  if (const int baud = baud_; baud > 0) WaitUntil(Clock::now() + WireTime(n, baud));
}

int TakeThrottleOption(int& argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--throttle") != 0) continue;
    int baud = -1;
    int taken = 1;
    if (i + 1 < argc) {
      char* end = nullptr;
      const long value = std::strtol(argv[i + 1], &end, 10);
      if (end && *end == '\0' && value > 0 && value <= 4000000) baud = static_cast<int>(value);
      taken = 2;
    }
    for (int j = i; j + taken <= argc; ++j) argv[j] = argv[j + taken];
    argc -= taken;
    return baud;
  }
  return 0;
}

}  // namespace qv::emu
