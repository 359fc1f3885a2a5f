// What a SetTlmetry word does to the emulated controller: each output field
// switches its output off (0) or on (1) or leaves it (2, 3); each counter
// reset bit clears its input's pulse counter.
#pragma once
#include <cstdint>

#include "emulator/controller_state.h"

namespace qv::emu {

// word: 16 bits for device types other than 7, 32 bits for type 7.
void ApplyTlmetry(uint32_t word, uint8_t devType, HwState& hw);

// The state word bit that carries output field k (0-based), or -1.
int OutputStateBit(int field, uint8_t devType);

}  // namespace qv::emu
