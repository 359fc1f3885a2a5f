// The two wire parts of the profile, per device type and firmware.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

// Part sizes for the effective device type; 0 when the type has no layout.
uint16_t ProfilPart1Size(uint8_t effType, uint32_t fwVersion);
uint16_t ProfilPart2Size(uint8_t effType, uint32_t fwVersion);

// Packs part 1 or 2 of the profile into out (room bytes). Returns the bytes
// written, 0 when the part does not fit or the type cannot be packed.
// Clears the last byte of the credential texts in the profile itself.
size_t PackProfil(uint8_t* out, size_t room, QVDRV_Profile_t& profile, int part, uint8_t effType,
                  uint32_t fwVersion);

}  // namespace qv
