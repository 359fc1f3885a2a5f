// Firmware update: the GetUpdCtx answer and the blocks of the SetUpdBlk item.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Update record flags.
inline constexpr uint8_t kUpdImageInvalid = 0x01;
inline constexpr uint8_t kUpdRestart = 0x02;  // the controller's copy differs: restart from block 0
inline constexpr uint8_t kUpdAllSent = 0x04;
inline constexpr uint8_t kUpdContextKnown = 0x08;

inline constexpr size_t kUpdCtxAnswerSize = 36;

// Compares the controller's update context with the image and sets the resume
// point. Returns the position behind the 36 answer bytes, or null when fewer
// are left.
const uint8_t* ParseGetUpdCtx(QVDRV_UpdCtx_t& update, const uint8_t* data, size_t length);

// Places one SetUpdBlk item at cursor within room bytes. Returns the bytes
// placed; 0 places nothing and ends the packet (the bit stays pending).
size_t PackSetUpdBlk(uint8_t* cursor, size_t room, uint32_t& mask, QVDRV_UpdCtx_t& update, uint8_t devType,
                     uint32_t fwVersion);

}  // namespace qv
