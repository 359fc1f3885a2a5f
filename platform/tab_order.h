// The Tab order of a window follows the order its controls were made in:
// controls made later (the pages a tab control gets after its dialog) come
// after those of the template. These calls set it as the eye reads it.
#pragma once
#include <vector>

#include "platform/win_types.h"

namespace platform {

// The controls ids of dialog go, in this order, to the end of their window's
// Tab order: after every control made so far.
void PutLastInTabOrder(HWND dialog, const std::vector<int>& ids);

}  // namespace platform
