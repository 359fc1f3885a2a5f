// Unpacking the first packet of the assembled answer into the device record.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Parses and removes the first packet of context.Answer; nothing when it is
// empty. Each item handled sets its command's bit in AnsweredMask; a short
// or malformed item ends the walk, the items before it stay decoded.
void Parse_Cmd(QVDRV_Context_t& context);

// One answer item behind its code byte: the position behind it, or null to
// end the walk (a short item, or a code that ends the packet).
const uint8_t* ParseAnswerItem(QVDRV_Context_t& context, uint8_t code, const uint8_t* data, size_t length);

}  // namespace qv
