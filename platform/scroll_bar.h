// Scroll-bar controls by (dialog, id), from any thread. As in Win32 the user's
// actions only report WM_HSCROLL / WM_VSCROLL to the dialog (code in the low
// word of wParam, thumb position in the high word, the bar's handle in
// lParam); the position changes only when code sets it, always within range.
#pragma once
#include "platform/win_types.h"

namespace platform {

void ScrollBarSetRange(HWND dialog, int id, int min, int max);
void ScrollBarGetRange(HWND dialog, int id, int* min, int* max);
int ScrollBarSetPos(HWND dialog, int id, int pos);  // the previous position
int ScrollBarGetPos(HWND dialog, int id);
// What one page of the bar is (the view it scrolls): its thumb shows that
// share of the range and a click beside the thumb reports a page.
void ScrollBarSetPage(HWND dialog, int id, int page);
int ScrollBarGetPage(HWND dialog, int id);

}  // namespace platform
