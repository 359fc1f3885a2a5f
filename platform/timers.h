// Window timers by id: each tick sends WM_TIMER (wParam = id) to the window on
// the GUI thread; a timer ends with KillTimer or with its window.
#pragma once
#include "platform/win_types.h"

namespace platform {

// Starts or restarts timer id of hwnd; returns id, or 0 when hwnd is no window.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms);
bool KillTimer(HWND hwnd, UINT_PTR id);

}  // namespace platform
