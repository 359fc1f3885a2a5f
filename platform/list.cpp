/*
 * Reads and changes list and tree controls named by dialog and id. The public functions hand a
 * lambda to WithControl, which finds the widget; a value passed before the lambda is the answer
 * when there is none. List functions work on the model behind Rows(), and go to the view for
 * widths, selection and scrolling. Tree functions translate between HTREEITEM handles and Qt items
 * through the widget's ItemOf, HandleOf and Add.
 */
#include "platform/list.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/control_access.h"
#include "platform/control_widgets.h"
#include "platform/icons.h"
#include "platform/list_model.h"

namespace platform {

using detail::ListRow;
using detail::ListWidget;
using detail::Quiet;
using detail::ToQString;
using detail::TreeWidget;
using detail::WithControl;

namespace {

Qt::Alignment AlignmentOf(int format) {
  // The low two bits hold the alignment; other format bits are ignored, and a value that is
  // neither right nor centre falls back to left.
  switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

ListRow RowOf(const std::vector<std::string>& cells, int columns) {
  ListRow row;
  // A negative column count is raised to 0 before the cast, which would otherwise turn it into a
  // huge size. With 3 columns, 5 cells give 3 and 2 cells give 2.
  const size_t n = std::min(cells.size(), static_cast<size_t>(std::max(columns, 0)));
  row.cells.reserve(n);
  for (size_t c = 0; c < n; ++c) row.cells.push_back(ToQString(cells[c]));
  return row;
}

// A width set by code never cuts the column's heading.
void SetColumnWidth(ListWidget* l, int column, int width) {
  l->setColumnWidth(column, std::max(width, l->horizontalHeader()->sectionSizeHint(column)));
}

}  // namespace

int ListInsertColumn(HWND dialog, int id, int column, std::string_view heading, int format, int width) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    // From here column holds the index the model gave, which the width calls below need.
    column = l->Rows()->InsertColumn(column, ToQString(heading), AlignmentOf(format));
    if (width >= 0) {
      SetColumnWidth(l, column, width);
    } else {
      l->horizontalHeader()->resizeSection(column, l->horizontalHeader()->sectionSizeHint(column));
    }
    return column;
  });
}

void ListWidenColumnsToContents(HWND dialog, int id) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    for (int c = 0; c < l->Rows()->Columns(); ++c) {
      // Called through the base class because QTableView makes its override protected; the virtual
      // call still reaches it.
      const int need = std::max(static_cast<const QAbstractItemView*>(l)->sizeHintForColumn(c),
                                l->horizontalHeader()->sectionSizeHint(c));
      if (need > l->columnWidth(c)) l->setColumnWidth(c, need);
    }
  });
}

int ListGetColumnCount(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, 0, [](ListWidget* l) { return l->Rows()->Columns(); });
}

void ListSetColumnWidth(HWND dialog, int id, int column, int width) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) { SetColumnWidth(l, column, width); });
}

int ListInsertItem(HWND dialog, int id, int row, std::string_view text) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    Quiet q(l->quiet);
    ListRow content;
    // Before the first column exists the row goes in without cells.
    if (l->Rows()->Columns() > 0) content.cells.push_back(ToQString(text));
    return l->Rows()->InsertRow(row, std::move(content));
  });
}

int ListInsertRow(HWND dialog, int id, int row, const std::vector<std::string>& cells) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    Quiet q(l->quiet);
    return l->Rows()->InsertRow(row, RowOf(cells, l->Rows()->Columns()));
  });
}

std::vector<int> ListInsertRows(HWND dialog, int id, const std::vector<ListRowAt>& rows) {
  return WithControl<ListWidget>(dialog, id, std::vector<int>(), [&](ListWidget* l) {
    // Quiet lives to the end of the lambda, so it covers the whole batch.
    Quiet q(l->quiet);
    std::vector<std::pair<int, ListRow>> batch;
    batch.reserve(rows.size());
    for (const ListRowAt& r : rows) batch.emplace_back(r.row, RowOf(r.cells, l->Rows()->Columns()));
    return l->Rows()->InsertRows(std::move(batch));
  });
}

bool ListSetItemText(HWND dialog, int id, int row, int column, std::string_view text) {
  return WithControl<ListWidget>(dialog, id, false,
                                 [&](ListWidget* l) { return l->Rows()->SetCell(row, column, ToQString(text)); });
}

std::string ListGetItemText(HWND dialog, int id, int row, int column) {
  return WithControl<ListWidget>(dialog, id, std::string(), [&](ListWidget* l) {
    const ListRow* r = l->Rows()->RowAt(row);
    // A row may hold fewer cells than there are columns; a cell it lacks reads as empty text, as
    // does a missing row.
    if (!r || column < 0 || static_cast<size_t>(column) >= r->cells.size()) return std::string();
    return r->cells[static_cast<size_t>(column)].toStdString();
  });
}

bool ListDeleteItem(HWND dialog, int id, int row) {
  return WithControl<ListWidget>(dialog, id, false, [&](ListWidget* l) { return l->Rows()->RemoveRow(row); });
}

void ListDeleteAllItems(HWND dialog, int id) {
  WithControl<ListWidget>(dialog, id, [](ListWidget* l) {
    Quiet q(l->quiet);
    l->Rows()->Clear();
  });
}

int ListGetItemCount(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, 0, [](ListWidget* l) { return l->Rows()->Rows(); });
}

int ListGetSelectedItem(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, -1, [](ListWidget* l) {
    int first = -1;
    for (const QModelIndex& index : l->selectionModel()->selectedRows()) {
      // selectedRows promises no order, so the smallest index is sought: 7, 3, 5 gives 3.
      if (first < 0 || index.row() < first) first = index.row();
    }
    return first;
  });
}

void ListSetSelectedItem(HWND dialog, int id, int row) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    // An index outside the rows, not just -1, clears the selection.
    if (row < 0 || row >= l->Rows()->Rows()) {
      l->clearSelection();
    } else {
      l->selectRow(row);
    }
  });
}

void ListSetItemData(HWND dialog, int id, int row, LPARAM data) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) { l->Rows()->SetData(row, data); });
}

LPARAM ListGetItemData(HWND dialog, int id, int row) {
  return WithControl<ListWidget>(dialog, id, LPARAM{0}, [&](ListWidget* l) {
    const ListRow* r = l->Rows()->RowAt(row);
    // A stored 0 and a missing row look alike to the caller.
    return r ? static_cast<LPARAM>(r->data) : LPARAM{0};
  });
}

void ListEnsureVisible(HWND dialog, int id, int row) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    if (row >= 0 && row < l->Rows()->Rows()) l->scrollTo(l->Rows()->index(row, 0));
  });
}

HTREEITEM TreeInsertItem(HWND dialog, int id, HTREEITEM parent, std::string_view text, int icon) {
  return WithControl<TreeWidget>(dialog, id, HTREEITEM{0}, [&](TreeWidget* t) -> HTREEITEM {
    QTreeWidgetItem* item = nullptr;
    if (parent == TVI_ROOT) {
      // Constructing the item with a parent already appends it as the last child and gives the
      // tree its ownership.
      item = new QTreeWidgetItem(t);
    } else if (QTreeWidgetItem* p = t->ItemOf(parent)) {
      item = new QTreeWidgetItem(p);
    } else {
      // A parent handle that is neither the root nor known leaves the tree unchanged and returns
      // 0.
      return 0;
    }
    item->setText(0, ToQString(text));
    if (icon) item->setIcon(0, LoadIcon(icon));
    return t->Add(item);
  });
}

void TreeDeleteAllItems(HWND dialog, int id) {
  WithControl<TreeWidget>(dialog, id, [](TreeWidget* t) {
    // clear deletes the items, so the handles that lead to them are forgotten first; the other
    // order would leave handles to freed items for a while.
    t->ForgetAll();
    t->clear();
  });
}

std::string TreeGetItemText(HWND dialog, int id, HTREEITEM item) {
  return WithControl<TreeWidget>(dialog, id, std::string(), [&](TreeWidget* t) {
    QTreeWidgetItem* i = t->ItemOf(item);
    return i ? i->text(0).toStdString() : std::string();
  });
}

HTREEITEM TreeGetParentItem(HWND dialog, int id, HTREEITEM item) {
  return WithControl<TreeWidget>(dialog, id, HTREEITEM{0}, [&](TreeWidget* t) -> HTREEITEM {
    QTreeWidgetItem* i = t->ItemOf(item);
    // 0 also stands for an unknown item, so a caller walking up the tree stops in either case.
    return i && i->parent() ? t->HandleOf(i->parent()) : 0;
  });
}

void TreeExpand(HWND dialog, int id, HTREEITEM item, bool expand) {
  WithControl<TreeWidget>(dialog, id, [&](TreeWidget* t) {
    if (QTreeWidgetItem* i = t->ItemOf(item)) i->setExpanded(expand);
  });
}

}  // namespace platform
