// The link's random generator: an LFSR stirred with the time of day.
#pragma once
#include <cstdint>

#include "engine/context.h"

namespace qv {

inline constexpr uint32_t kLfsrSeed = 0x5A17C3E9;

// x after n + 1 steps.
uint32_t LfsrStep(uint32_t x, uint8_t n);
// Attaches the key table, seeds the generator and fills the four ring words.
void InitRandom(QVDRV_Security_t& security, const QVDRV_KeyTable_t* keyTable);
// One stir; nothing while stirring is off.
void NextRandom(QVDRV_Security_t& security);

}  // namespace qv
