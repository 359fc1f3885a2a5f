// Window and control access from any thread, marshalled to the GUI thread and
// blocking, as Win32 does for windows of another thread. Controls are found
// by (dialog, control id). Texts are UTF-8 and always shown as plain text.
#pragma once
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace platform {

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND control);
HWND GetParent(HWND hwnd);  // a control's dialog, a dialog's owner

// Caption of a window; text of an edit, static, button, group, combo
// (the selected item), IP address ("a.b.c.d", "" when blank, or the text code
// set until the user edits it), time picker.
std::string GetWindowText(HWND hwnd);
// Setting an edit's text reports EN_CHANGE, also when the text is the same.
void SetWindowText(HWND hwnd, std::string_view text);
// The window's current text as GetWindowText gives it, as a string.
std::string WindowTextToString(HWND window);
// The window's text as a string, and that text read as a number by the C
// library's atof (leading blanks skipped, the number at the start taken;
// 0 for a text that does not begin with a number).
std::string GetWindowTextString(HWND window);
double GetWindowTextNumber(HWND window);
std::string GetDlgItemText(HWND dialog, int id);
void SetDlgItemText(HWND dialog, int id, std::string_view text);

// Check boxes and radio buttons; setting a check never reports BN_CLICKED.
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks check and unchecks the other buttons of first..last.
void CheckRadioButton(HWND dialog, int first, int last, int check);

// True when the window was disabled before.
bool EnableWindow(HWND hwnd, bool enable);
// The window's own enabled state (not that of its parents).
bool IsWindowEnabled(HWND hwnd);
// cmd: SW_HIDE, SW_SHOW, SW_SHOWNOACTIVATE; true when it was visible before.
bool ShowWindow(HWND hwnd, int cmd);
// Visible on the screen: shown, and so are all its parents.
bool IsWindowVisible(HWND hwnd);
// The window's own shown state (what ShowWindow set), whatever its parents.
bool HasVisibleStyle(HWND hwnd);

HWND SetFocus(HWND hwnd);  // returns the window that had the focus
HWND GetFocus();

// A child's place in its parent's client area; a window's place on the screen.
bool MoveWindow(HWND hwnd, int x, int y, int width, int height);
// The size of a window's client area; its place stays (a window not shown yet
// is still placed when it is first shown).
bool SetWindowSize(HWND hwnd, int width, int height);
// The room for windows on the screen that shows hwnd (the first screen when
// none does), without task bars and docks; screen coordinates.
RECT GetWorkArea(HWND hwnd);
RECT GetWindowRect(HWND hwnd);  // screen coordinates
RECT GetClientRect(HWND hwnd);
// A child's place in its parent's client area, as MoveWindow takes it.
RECT GetChildRect(HWND hwnd);
void InvalidateRect(HWND hwnd);  // repaint soon

// Edits (single and multi-line).
void EditLimitText(HWND dialog, int id, int max_chars);           // typing only; 0: no limit
void EditSetSel(HWND dialog, int id, int start, int end);         // (0, -1): all; (-1, ..): none
void EditReplaceSel(HWND dialog, int id, std::string_view text);  // reports EN_CHANGE
void EditScrollCaret(HWND dialog, int id);

}  // namespace platform
