// Firmware update blocks of the SetUpdBlk item.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Places one SetUpdBlk item at cursor within room bytes. Returns the bytes
// placed; 0 places nothing and ends the packet (the bit stays pending).
size_t PackSetUpdBlk(uint8_t* cursor, size_t room, uint32_t& mask, QVDRV_UpdCtx_t& update,
                     uint8_t devType, uint32_t fwVersion);

}  // namespace qv
