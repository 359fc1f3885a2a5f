// Tab controls by (dialog, id), from any thread: a strip of titles, each with
// an item parameter, over an area where child dialogs created with the tab
// control as parent fill the room. Only the user's change reports TCN_SELCHANGE.
#pragma once
#include <string>
#include <string_view>

#include "platform/win_types.h"

namespace platform {

int TabInsertItem(HWND dialog, int id, int index, std::string_view text, LPARAM data = 0);
void TabDeleteAllItems(HWND dialog, int id);
int TabGetItemCount(HWND dialog, int id);
int TabGetCurSel(HWND dialog, int id);             // -1 when there are no tabs
int TabSetCurSel(HWND dialog, int id, int index);  // the previous selection, or -1
LPARAM TabGetItemData(HWND dialog, int id, int index);
bool TabSetItemData(HWND dialog, int id, int index, LPARAM data);  // false for no such item
std::string TabGetItemText(HWND dialog, int id, int index);
// The room under the titles, where child windows of the tab control show, in
// their coordinates (MoveWindow of such a child takes it as it is).
RECT TabGetPageRect(HWND dialog, int id);

}  // namespace platform
