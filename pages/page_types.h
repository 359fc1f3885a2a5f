// The window types of the platform layer, as the pages and the tab host name them.
#pragma once
#include "platform/win_types.h"

namespace qv {

using platform::BOOL;
using platform::COLORREF;
using platform::HWND;
using platform::LPARAM;
using platform::LRESULT;
using platform::RECT;
using platform::UINT;
using platform::WPARAM;

}  // namespace qv
