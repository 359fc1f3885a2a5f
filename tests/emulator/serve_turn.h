// One turn of a loop that serves an emulated controller on the master side
// of a pseudo-terminal.
#pragma once
#include <mutex>

#include "emulator/controller_emulator.h"
#include "emulator/wire_throttle.h"

namespace qv::emu {

struct ServeTiming {
  int pollMs;    // how long to wait for bytes
  int idleMs;    // the pause when the line shows something other than bytes
  int minGapMs;  // the least pause between two writes of one answer
};

// Waits for bytes from the master, hands them to the emulator under the
// lock and writes its answers back, apart by the emulator's gap between
// writes or minGapMs, whichever is longer.
void ServeTurn(int master, ControllerEmulator& emulator, std::mutex& lock, WireThrottle& throttle,
               const ServeTiming& timing);

}  // namespace qv::emu
