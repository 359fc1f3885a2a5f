// The system's millisecond tick count: 32 bits, wrapping, counted from an
// arbitrary start; only differences (unsigned) mean anything.
#pragma once
#include "platform/win_types.h"

namespace platform {

DWORD GetTickCount();

}  // namespace platform
