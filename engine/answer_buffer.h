// Walking the assembled answer: packets of a 16-bit length and their bytes.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Length of the first packet (low 12 bits of its length word), cut to what is held.
uint16_t FirstPacketLength(const QVDRV_AnswerBuf_t& answer);
// Removes the first packet and moves the rest to the front.
void DropAnswerPacket(QVDRV_AnswerBuf_t& answer);
// Removes count bytes from the head of the first packet's data; returns the
// packet's new length, or 0 without change when it holds fewer bytes.
uint16_t ConsumeAnswerItem(size_t count, QVDRV_AnswerBuf_t& answer);

}  // namespace qv
