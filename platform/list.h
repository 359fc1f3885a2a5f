// List controls (report view) and tree controls by (dialog, id), from any
// thread. Lists report NM_CLICK, NM_RCLICK, NM_DBLCLK (item and column, -1
// where there is no row), LVN_COLUMNCLICK, LVN_KEYDOWN (before the list acts
// on the key), LVN_ITEMCHANGED for each row whose selection changed, by the
// user or by code (NMLISTVIEW::uNewState has LVIS_SELECTED or not; deselected
// rows come first), and ask for the info tip of the row under the cursor
// (LVN_GETINFOTIP, NMLVGETINFOTIP). Inserting and deleting all rows reports
// nothing. A double click reports NM_CLICK for its first click and then
// NM_DBLCLK. Trees report NM_CLICK and TVN_SELCHANGED with the item.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

namespace platform {

// width -1: fit the heading; a width set by code is never less than the
// heading needs. Returns the column's index, or -1.
int ListInsertColumn(HWND dialog, int id, int column, std::string_view heading, int format = LVCFMT_LEFT,
                     int width = -1);
int ListGetColumnCount(HWND dialog, int id);
void ListSetColumnWidth(HWND dialog, int id, int column, int width);
int ListInsertItem(HWND dialog, int id, int row, std::string_view text);  // index of the new row
// A whole row at once: cells[i] in column i (cells past the last column are
// left out). Returns the index of the new row, or -1.
int ListInsertRow(HWND dialog, int id, int row, const std::vector<std::string>& cells);
// Rows that go in together, each at its index in the list as the rows before
// it left it; one call for all, and the list hears of each run of
// neighbouring new rows once. Returns the index each row got.
struct ListRowAt {
  int row;
  std::vector<std::string> cells;
};
std::vector<int> ListInsertRows(HWND dialog, int id, const std::vector<ListRowAt>& rows);
// Widens every column that its heading or a cell of the rows in view (all
// rows, up to a thousand, while the list is hidden) needs more room for, as
// the list measures them, so that their texts show whole; no column narrows.
void ListWidenColumnsToContents(HWND dialog, int id);
bool ListSetItemText(HWND dialog, int id, int row, int column, std::string_view text);
std::string ListGetItemText(HWND dialog, int id, int row, int column);
bool ListDeleteItem(HWND dialog, int id, int row);
void ListDeleteAllItems(HWND dialog, int id);
int ListGetItemCount(HWND dialog, int id);
int ListGetSelectedItem(HWND dialog, int id);            // the first selected row, -1 when none
void ListSetSelectedItem(HWND dialog, int id, int row);  // -1: none
void ListSetItemData(HWND dialog, int id, int row, LPARAM data);
LPARAM ListGetItemData(HWND dialog, int id, int row);
void ListEnsureVisible(HWND dialog, int id, int row);

// icon: an icon id, kIconFolder or kIconPicture (platform/icons.h); 0: none.
HTREEITEM TreeInsertItem(HWND dialog, int id, HTREEITEM parent, std::string_view text, int icon = 0);
void TreeDeleteAllItems(HWND dialog, int id);
std::string TreeGetItemText(HWND dialog, int id, HTREEITEM item);
HTREEITEM TreeGetParentItem(HWND dialog, int id, HTREEITEM item);  // TVI_ROOT (0) for a top item
void TreeExpand(HWND dialog, int id, HTREEITEM item, bool expand);

}  // namespace platform
