// Preparing a link context.
#pragma once
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Zeroes the context, attaches the key table, starts the random generator,
// sets DevType to 255 and keeps the firmware image buffer (may be null).
void InitContext(QVDRV_Context_t& context, const QVDRV_KeyTable_t* keyTable, uint8_t* imageBuffer);

}  // namespace qv
