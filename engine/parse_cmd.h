// Unpacking the first packet of the assembled answer into the device record.
#pragma once
#include "engine/context.h"

namespace qv {

// Parses and removes the first packet of context.Answer; nothing when it is empty.
void Parse_Cmd(QVDRV_Context_t& context);

}  // namespace qv
