// Application-wide hot keys: while the program is the active application, a
// registered key posts WM_HOTKEY (wParam = id, lParam = modifiers | vk << 16)
// to its window, from any window of the program, modal dialogs included.
// Top-level windows get WM_ACTIVATEAPP (wParam 1 or 0) when the program is
// activated or deactivated.
#pragma once
#include <string_view>

#include "platform/win_types.h"

namespace platform {

// modifiers: MOD_ALT | MOD_CONTROL | MOD_SHIFT; vk: 'A'..'Z', '0'..'9', VK_F1..VK_F24.
// False when the key is already registered (by any window) or the id is taken.
bool RegisterHotKey(HWND hwnd, int id, UINT modifiers, UINT vk);
bool UnregisterHotKey(HWND hwnd, int id);

// Names to numbers for hot-key ids: the same name gives the same atom.
ATOM GlobalAddAtom(std::string_view name);

namespace detail {
void InstallHotKeyFilter();
void RemoveHotKeyFilter();
}  // namespace detail

}  // namespace platform
