// CListCtrlStyled: a report-view list whose rows and cells carry their own
// font style and colours (iLS_item records: the row's record, one per further
// column, the row style of SetItemStyle, and one per column). Colours and font
// of a cell are chosen when it is painted: cell first, then row style, then
// column style, as the blocking bits allow. Attach it to a list control of a
// dialog with SubclassDlgItem(id, dialog); every call works from any thread.
#pragma once
#include <QColor>
#include <QFont>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/wnd.h"

namespace platform {

// iLS_item::flags
namespace ls {
inline constexpr uint32_t Bold = 1u << 0;
inline constexpr uint32_t Italic = 1u << 1;
inline constexpr uint32_t Underline = 1u << 2;
inline constexpr uint32_t StrikeOut = 1u << 3;
inline constexpr uint32_t TextColor = 1u << 4;      // use text_color
inline constexpr uint32_t BackColor = 1u << 5;      // use back_color
inline constexpr uint32_t NoColumnStyle = 1u << 6;  // do not take the column's style
inline constexpr uint32_t NoRowStyle = 1u << 7;     // do not take the row's style
inline constexpr uint32_t FontMask = Bold | Italic | Underline | StrikeOut;
}  // namespace ls

struct iLS_item {
  LPARAM user_data = 0;
  bool has_user_data = false;
  uint32_t flags = 0;
  bool has_font = false;  // any of the font bits
  COLORREF text_color = 0;
  COLORREF back_color = 0;
  std::vector<iLS_item> cells;          // row record: one per column after the first
  std::unique_ptr<iLS_item> row_style;  // made by SetItemStyle

  iLS_item() = default;
  iLS_item(const iLS_item& o);
  iLS_item& operator=(const iLS_item& o);
};

class CListCtrlStyled : public CWnd {
 public:
  CListCtrlStyled();
  ~CListCtrlStyled() override;

  int InsertItem(int index, std::string_view text);
  int InsertItem(int index, std::string_view text, LPARAM data);
  // width -1 and subitem -1: not given. Returns the index or -1.
  int InsertColumn(int index, std::string_view heading, int format = LVCFMT_LEFT, int width = -1, int subitem = -1);
  bool SetItemText(int row, int column, std::string_view text);
  bool SetItemStyle(int row, uint32_t flags, bool redraw);
  bool SetItemColors(int row, COLORREF text, COLORREF back, bool redraw);  // of the row style
  bool SetCellStyle(int row, int column, uint32_t flags, COLORREF text, COLORREF back, bool redraw);
  bool SetColumnStyle(int column, uint32_t flags, COLORREF text, COLORREF back);
  bool DeleteItem(int row);
  bool DeleteAllItems();
  int GetItemCount() const;
  LPARAM GetItemData(int row) const;
  // A copy of the row's record (empty when there is no such row).
  iLS_item GetItemRecord(int row) const;

  struct CellLook {
    bool has_text = false, has_back = false, has_font = false;
    QColor text, back;
    QFont font;
  };
  // What painting the cell uses (GUI thread).
  CellLook ComputeCellLook(int row, int column) const;

 protected:
  void PreSubclassWindow() override;

 private:
  class Delegate;
  iLS_item* RecordOf(int row) const;
  void Redraw(int row) const;

  std::unordered_map<const iLS_item*, std::unique_ptr<iLS_item>> records_;  // owned; rows point at them
  std::vector<std::unique_ptr<iLS_item>> columns_;                          // column styles, one per column
};

}  // namespace platform
