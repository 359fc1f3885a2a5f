// The GetHwInfo answer of the emulated controller, in the layout that the
// engine's decoder of its device type, firmware and variant reads.
#pragma once
#include <cstdint>

#include "emulator/controller_frames.h"
#include "emulator/controller_state.h"
#include "emulator/emulator_config.h"

namespace qv::emu {

struct RingPointers {
  uint32_t read = 0;
  uint32_t read2 = 0;
  uint32_t write = 0;
};

// The item's data behind its code byte; empty for a device type without a layout.
Bytes EncodeHwInfo(const EmulatorConfig& config, const HwState& state, const RingPointers& ring);

}  // namespace qv::emu
