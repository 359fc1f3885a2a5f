// Combo boxes by (dialog, id), from any thread. A combo can hold no selection
// (-1), also right after it was filled; selecting from code never reports
// CBN_SELCHANGE, only the user's choice does.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

int ComboAddString(HWND dialog, int id, std::string_view text);                // index of the new item
int ComboInsertString(HWND dialog, int id, int index, std::string_view text);  // -1: at the end
int ComboDeleteString(HWND dialog, int id, int index);                         // items left, or CB_ERR
void ComboResetContent(HWND dialog, int id);
// Replaces every item at once and leaves no selection; the number of items.
int ComboSetItems(HWND dialog, int id, const std::vector<std::string>& items);
// Appends the items to every combo of ids and leaves them without a selection.
void ComboAppendItems(HWND dialog, std::initializer_list<int> ids, const std::vector<std::string>& items);
int ComboGetCount(HWND dialog, int id);
int ComboGetCurSel(HWND dialog, int id);  // CB_ERR (-1) when none
// Selects index; -1 or an index out of range clears the selection and gives CB_ERR.
int ComboSetCurSel(HWND dialog, int id, int index);
std::string ComboGetLBText(HWND dialog, int id, int index);
int ComboFindStringExact(HWND dialog, int id, std::string_view text);  // ignores case; CB_ERR when absent
void ComboSetItemData(HWND dialog, int id, int index, LPARAM data);
LPARAM ComboGetItemData(HWND dialog, int id, int index);

}  // namespace platform
