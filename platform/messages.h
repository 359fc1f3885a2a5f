// Window messages between threads: SendMessage blocks and runs the receiver's
// handler on the GUI thread (a direct call when already there), PostMessage
// queues in order, IsWindow tells whether a handle still names a window.
#pragma once
#include "platform/win_types.h"

namespace platform {

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
// False when hwnd names no window now; the message is dropped if the window
// is gone when its turn comes.
bool PostMessage(HWND hwnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
bool IsWindow(HWND hwnd);

}  // namespace platform
