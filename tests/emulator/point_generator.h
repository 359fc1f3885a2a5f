// Report points made up for a ring: every event code (30 included) in turn,
// fix, battery, input and output states, RFID states and card bytes, times a
// few seconds apart with a gap of two days now and then.
#pragma once
#include <cstdint>
#include <vector>

#include "emulator/controller_state.h"

namespace qv::emu {

// The time of the first generated point, in the controller's seconds.
uint32_t GeneratorStartSeconds();
EmuPoint GeneratedPoint(uint32_t index, uint32_t seed = 1);
std::vector<EmuPoint> GeneratePoints(uint32_t count, uint32_t seed = 1);

}  // namespace qv::emu
