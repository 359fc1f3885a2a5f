// A profile whose wire parts are seeded random bytes: what a controller of
// one layout holds after years of use, every byte of both parts random.
#pragma once
#include <cstdint>

#include "engine/profile.h"

namespace qv::emu {

// The defaults, then both parts of the layout (effective type, firmware)
// unpacked from bytes drawn from seed.
QVDRV_Profile_t RandomProfile(uint8_t effType, uint32_t fw, uint32_t seed);

}  // namespace qv::emu
