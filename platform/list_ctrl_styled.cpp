/*
 * Gives a list control its own fonts and colours per cell, row and column. Each row inserted here
 * gets an iLS_item record owned by records_, and the model's row carries that record's address as
 * a number, which RecordOf turns back into a pointer. The Set functions for styles write into
 * records or columns_, and when a cell is painted the delegate asks ComputeCellLook to combine
 * them. Rows must leave the model before their records are freed. Insertions, edits and queries by
 * row run on the GUI thread.
 */
#include "platform/list_ctrl_styled.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/control_widgets.h"
#include "platform/gui_thread.h"
#include "platform/list_model.h"

namespace platform {
namespace {

QColor ToColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The base font with the style bits of flags.
QFont FontOf(const QFont& base, uint32_t flags) {
  QFont f = base;
  // The weight is set both ways, so a style without Bold makes a bold base font normal.
  f.setWeight(flags & ls::Bold ? QFont::Bold : QFont::Normal);
  f.setItalic(flags & ls::Italic);
  f.setUnderline(flags & ls::Underline);
  f.setStrikeOut(flags & ls::StrikeOut);
  return f;
}

// Copies into merged the fields in which f differs from base.
void MergeInto(QFont& merged, const QFont& f, const QFont& base) {
  // Copying only the differences lets styles add up: with a plain base, Bold in one and Italic in
  // the next give bold italic.
  if (f.weight() != base.weight()) merged.setWeight(f.weight());
  if (f.italic() != base.italic()) merged.setItalic(f.italic());
  if (f.underline() != base.underline()) merged.setUnderline(f.underline());
  if (f.strikeOut() != base.strikeOut()) merged.setStrikeOut(f.strikeOut());
}

}  // namespace

// row_style is a unique_ptr, so its record is duplicated; the copy shares no style record with the
// source and can outlive it.
iLS_item::iLS_item(const iLS_item& o)
    : user_data(o.user_data),
      has_user_data(o.has_user_data),
      flags(o.flags),
      has_font(o.has_font),
      text_color(o.text_color),
      back_color(o.back_color),
      cells(o.cells),
      row_style(o.row_style ? std::make_unique<iLS_item>(*o.row_style) : nullptr) {}

iLS_item& iLS_item::operator=(const iLS_item& o) {
  if (this != &o) {
    // Everything is copied before a member changes, so a failing allocation leaves the target as
    // it was, and o may be a part of the target, such as its own row_style.
    iLS_item copy(o);
    user_data = copy.user_data;
    has_user_data = copy.has_user_data;
    flags = copy.flags;
    has_font = copy.has_font;
    text_color = copy.text_color;
    back_color = copy.back_color;
    cells = std::move(copy.cells);
    row_style = std::move(copy.row_style);
  }
  return *this;
}

class CListCtrlStyled::Delegate : public QStyledItemDelegate {
 public:
  Delegate(CListCtrlStyled* owner, QObject* parent) : QStyledItemDelegate(parent), owner_(owner) {}

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const CellLook look = owner_->ComputeCellLook(index.row(), index.column());
    if (look.has_font) {
      option->font = look.font;
      // The metrics go with the font; stale ones would lay out the text by the old widths.
      option->fontMetrics = QFontMetrics(look.font);
    }
    // A selected row keeps the highlight colours; the style paints them.
    if (look.has_text) option->palette.setColor(QPalette::Text, look.text);
    if (look.has_back) option->backgroundBrush = look.back;
  }

 private:
  CListCtrlStyled* owner_;
};

namespace {
detail::ListWidget* ListOf(const CWnd* wnd) { return dynamic_cast<detail::ListWidget*>(wnd->GetWidget()); }
}  // namespace

CListCtrlStyled::CListCtrlStyled() = default;

CListCtrlStyled::~CListCtrlStyled() {
  RunOnGuiThread([this] {
    if (detail::ListWidget* list = ListOf(this)) {
      QAbstractItemDelegate* d = list->itemDelegate();
      // setItemDelegate does not delete the delegate it replaces. It is taken off the list first,
      // so that no painting reaches an owner being destroyed.
      list->setItemDelegate(nullptr);
      delete d;
      list->Rows()->Clear();  // the rows point at our records
    }
  });
}

void CListCtrlStyled::PreSubclassWindow() {
  if (detail::ListWidget* list = ListOf(this)) {
    list->setItemDelegate(new Delegate(this, list));
    // One null entry per existing column; a style record is made when SetColumnStyle first needs
    // it.
    columns_.resize(static_cast<size_t>(list->Rows()->Columns()));
  }
}

iLS_item* CListCtrlStyled::RecordOf(int row) const {
  detail::ListWidget* list = ListOf(this);
  const detail::ListRow* r = list ? list->Rows()->RowAt(row) : nullptr;
  return r ? reinterpret_cast<iLS_item*>(r->record) : nullptr;
}

void CListCtrlStyled::Redraw(int) const {
  // The row is not used: the whole viewport is repainted.
  if (detail::ListWidget* list = ListOf(this)) list->viewport()->update();
}

int CListCtrlStyled::InsertItem(int index, std::string_view text) {
  return RunOnGuiThread([&] {
    const int row = InsertItem(index, text, 0);
    // The three-argument form marks its data as given; this row has none, so the mark is taken
    // back.
    if (iLS_item* r = RecordOf(row)) r->has_user_data = false;
    return row;
  });
}

int CListCtrlStyled::InsertItem(int index, std::string_view text, LPARAM data) {
  return RunOnGuiThread([&] {
    detail::ListWidget* list = ListOf(this);
    if (!list) return -1;
    auto record = std::make_unique<iLS_item>();
    record->user_data = data;
    record->has_user_data = true;
    // Column 0 takes its style from the record itself, so cells starts at column 1: a list of 5
    // columns needs 4.
    record->cells.resize(static_cast<size_t>(std::max(list->Rows()->Columns() - 1, 0)));
    detail::Quiet q(list->quiet);
    detail::ListRow row;
    if (list->Rows()->Columns() > 0) row.cells.push_back(detail::ToQString(text));
    row.data = data;
    row.record = reinterpret_cast<quintptr>(record.get());
    // The address is kept because record is empty after the move. The record has its owner before
    // the row that points at it goes in.
    iLS_item* key = record.get();
    records_.emplace(key, std::move(record));
    return list->Rows()->InsertRow(index, std::move(row));
  });
}

int CListCtrlStyled::InsertColumn(int index, std::string_view heading, int format, int width, int) {
  return RunOnGuiThread([&] {
    detail::ListWidget* list = ListOf(this);
    if (!list) return -1;
    index = list->Rows()->InsertColumn(index, detail::ToQString(heading),
                                       (format & 3) == LVCFMT_RIGHT    ? Qt::AlignRight | Qt::AlignVCenter
                                       : (format & 3) == LVCFMT_CENTER ? Qt::AlignHCenter | Qt::AlignVCenter
                                                                       : Qt::AlignLeft | Qt::AlignVCenter);
    // Set as given, without the heading's minimum that ListInsertColumn applies; a negative width
    // leaves the default.
    if (width >= 0) list->setColumnWidth(index, width);
    // The count already includes the new column. One less matches the state before it, also when
    // columns were added without passing here; the insertion then moves later styles up.
    columns_.resize(static_cast<size_t>(list->Rows()->Columns() - 1));
    columns_.insert(columns_.begin() + index, nullptr);
    // For index 3 the blank style goes in at cells[2]; a record with fewer cells gets it at its
    // end.
    const size_t cell = index == 0 ? 0 : static_cast<size_t>(index - 1);
    for (int row = 0; row < list->Rows()->Rows(); ++row) {
      if (iLS_item* r = RecordOf(row))
        r->cells.insert(r->cells.begin() + static_cast<long>(std::min(cell, r->cells.size())), iLS_item{});
    }
    return index;
  });
}

bool CListCtrlStyled::SetItemText(int row, int column, std::string_view text) {
  return RunOnGuiThread([&] {
    detail::ListWidget* list = ListOf(this);
    return list && list->Rows()->SetCell(row, column, detail::ToQString(text));
  });
}

bool CListCtrlStyled::SetItemStyle(int row, uint32_t flags, bool redraw) {
  return RunOnGuiThread([&] {
    iLS_item* r = RecordOf(row);
    if (!r) return false;
    if (!r->row_style) r->row_style = std::make_unique<iLS_item>();
    r->row_style->flags = flags;
    r->row_style->has_font = (flags & ls::FontMask) != 0;
    if (redraw) Redraw(row);
    return true;
  });
}

bool CListCtrlStyled::SetItemColors(int row, COLORREF text, COLORREF back, bool redraw) {
  return RunOnGuiThread([&] {
    iLS_item* r = RecordOf(row);
    if (!r) return false;
    if (!r->row_style) r->row_style = std::make_unique<iLS_item>();
    // The colours show only where the row's flags hold TextColor or BackColor, which SetItemStyle
    // sets; either call may come first.
    r->row_style->text_color = text;
    r->row_style->back_color = back;
    if (redraw) Redraw(row);
    return true;
  });
}

bool CListCtrlStyled::SetCellStyle(int row, int column, uint32_t flags, COLORREF text, COLORREF back, bool redraw) {
  return RunOnGuiThread([&] {
    iLS_item* r = RecordOf(row);
    if (!r || column < 0) return false;
    iLS_item* cell = column == 0
                         ? r
                         : (static_cast<size_t>(column - 1) < r->cells.size() ? &r->cells[column - 1] : nullptr);
    if (!cell) return false;
    cell->flags = flags;
    cell->has_font = (flags & ls::FontMask) != 0;
    cell->text_color = text;
    cell->back_color = back;
    if (redraw) Redraw(row);
    return true;
  });
}

bool CListCtrlStyled::SetColumnStyle(int column, uint32_t flags, COLORREF text, COLORREF back) {
  return RunOnGuiThread([&] {
    if (column < 0 || static_cast<size_t>(column) >= columns_.size()) return false;
    auto& c = columns_[static_cast<size_t>(column)];
    if (!c) c = std::make_unique<iLS_item>();
    c->flags = flags;
    c->has_font = (flags & ls::FontMask) != 0;
    c->text_color = text;
    c->back_color = back;
    Redraw(-1);
    return true;
  });
}

bool CListCtrlStyled::DeleteItem(int row) {
  return RunOnGuiThread([&] {
    detail::ListWidget* list = ListOf(this);
    if (!list || row < 0 || row >= list->Rows()->Rows()) return false;
    // The pointer is read while the row still exists, and its record is freed after the row has
    // gone, so the row does not point at freed memory.
    iLS_item* r = RecordOf(row);
    list->Rows()->RemoveRow(row);
    records_.erase(r);
    return true;
  });
}

bool CListCtrlStyled::DeleteAllItems() {
  return RunOnGuiThread([&] {
    detail::ListWidget* list = ListOf(this);
    if (!list) return false;
    // Rows first, for the same reason as in DeleteItem.
    list->Rows()->Clear();
    records_.clear();
    return true;
  });
}

int CListCtrlStyled::GetItemCount() const {
  return RunOnGuiThread([this] {
    detail::ListWidget* list = ListOf(this);
    return list ? list->Rows()->Rows() : 0;
  });
}

LPARAM CListCtrlStyled::GetItemData(int row) const {
  return RunOnGuiThread([&] {
    iLS_item* r = RecordOf(row);
    return r ? r->user_data : LPARAM{0};
  });
}

iLS_item CListCtrlStyled::GetItemRecord(int row) const {
  return RunOnGuiThread([&] {
    iLS_item* r = RecordOf(row);
    // A full copy, row style included, which later changes to the list do not touch. A missing row
    // gives a blank record.
    return r ? *r : iLS_item{};
  });
}

CListCtrlStyled::CellLook CListCtrlStyled::ComputeCellLook(int row, int column) const {
  CellLook look;
  const iLS_item* record = RecordOf(row);
  if (!record || column < 0) return look;
  const iLS_item* cell = column == 0
                             ? record
                             : (static_cast<size_t>(column - 1) < record->cells.size() ? &record->cells[column - 1]
                                                                                       : nullptr);
  const iLS_item* row_style = record->row_style.get();
  const iLS_item* column_style = static_cast<size_t>(column) < columns_.size()
                                     ? columns_[static_cast<size_t>(column)].get()
                                     : nullptr;
  const uint32_t cell_flags = cell ? cell->flags : 0;
  // Row and column can each shut out the other, and a cell can shut out both. A row with
  // NoColumnStyle meeting a column with NoRowStyle drops both, and the cell's own style remains.
  const bool use_column = column_style && !(cell_flags & ls::NoColumnStyle) &&
                          !(row_style && (row_style->flags & ls::NoColumnStyle));
  const bool use_row = row_style && !(cell_flags & ls::NoRowStyle) &&
                       !(column_style && (column_style->flags & ls::NoRowStyle));
  const iLS_item* order[3] = {cell, use_row ? row_style : nullptr, use_column ? column_style : nullptr};
  // Text and background are settled apart, each by the first style that has its flag: a cell with
  // only TextColor over a row with BackColor takes one from each.
  for (const iLS_item* r : order) {
    if (r && !look.has_text && (r->flags & ls::TextColor)) {
      look.has_text = true;
      look.text = ToColor(r->text_color);
    }
    if (r && !look.has_back && (r->flags & ls::BackColor)) {
      look.has_back = true;
      look.back = ToColor(r->back_color);
    }
  }
  const detail::ListWidget* list = ListOf(this);
  const QFont base = list ? list->font() : QFont();
  // Column first, then row, then cell: later ones win where they differ.
  const iLS_item* by_weight[3] = {order[2], order[1], order[0]};
  // The count decides the path: a single style is applied to the base directly, two or more are
  // merged by their differences from it.
  int with_font = 0;
  const iLS_item* only = nullptr;
  for (const iLS_item* r : by_weight) {
    if (r && r->has_font) {
      ++with_font;
      only = r;
    }
  }
  if (with_font == 1) {
    look.has_font = true;
    look.font = FontOf(base, only->flags);
  } else if (with_font > 1) {
    look.has_font = true;
    look.font = base;
    for (const iLS_item* r : by_weight) {
      if (r && r->has_font) MergeInto(look.font, FontOf(base, r->flags), base);
    }
  }
  return look;
}

}  // namespace platform
