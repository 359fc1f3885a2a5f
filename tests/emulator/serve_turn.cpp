/*
 * Serves one read from the host: poll, read, let the emulator answer, write the answers with
 * pauses between them.
 */
#include "emulator/serve_turn.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace qv::emu {

void ServeTurn(int master, ControllerEmulator& emulator, std::mutex& lock, WireThrottle& throttle,
               const ServeTiming& timing) {
  uint8_t buffer[4096];
  pollfd p{master, POLLIN, 0};
  if (::poll(&p, 1, timing.pollMs) <= 0) return;
  // A hang-up makes poll return at once, so this pause keeps the caller's loop from spinning.
  if (!(p.revents & POLLIN)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timing.idleMs));
    return;
  }
  const ssize_t n = ::read(master, buffer, sizeof buffer);
  if (n <= 0) return;
  throttle.Received(size_t(n));
  Writes writes;
  int gapMs = timing.minGapMs;
  {
    // Released before the paced writes, so other users of the emulator need not wait for them.
    std::lock_guard<std::mutex> hold(lock);
    writes = emulator.Receive(buffer, size_t(n));
    gapMs = std::max(gapMs, emulator.GapBetweenWritesMs());
  }
  for (size_t i = 0; i < writes.size(); ++i) {
    if (i > 0 && gapMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
    throttle.Write(master, writes[i].data(), writes[i].size());
  }
}

}  // namespace qv::emu
