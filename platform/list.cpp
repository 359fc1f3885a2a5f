#include "platform/list.h"

#include <QHeaderView>
#include <algorithm>

#include "platform/control_access.h"
#include "platform/control_widgets.h"
#include "platform/icons.h"

namespace platform {

using detail::ListWidget;
using detail::Quiet;
using detail::ToQString;
using detail::TreeWidget;
using detail::WithControl;

namespace {

Qt::Alignment AlignmentOf(int format) {
  switch (format & 3) {
    case LVCFMT_RIGHT: return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

QTableWidgetItem* CellOf(ListWidget* l, int row, int column) {
  if (row < 0 || row >= l->rowCount() || column < 0 || column >= l->columnCount()) return nullptr;
  QTableWidgetItem* item = l->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    QTableWidgetItem* header = l->horizontalHeaderItem(column);
    item->setTextAlignment(header ? Qt::Alignment(header->textAlignment()) : Qt::AlignLeft | Qt::AlignVCenter);
    l->setItem(row, column, item);
  }
  return item;
}

}  // namespace

int ListInsertColumn(HWND dialog, int id, int column, std::string_view heading, int format, int width) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    if (column < 0 || column > l->columnCount()) column = l->columnCount();
    l->insertColumn(column);
    auto* header = new QTableWidgetItem(ToQString(heading));
    header->setTextAlignment(AlignmentOf(format));
    l->setHorizontalHeaderItem(column, header);
    if (width >= 0) {
      l->setColumnWidth(column, width);
    } else {
      l->horizontalHeader()->resizeSection(column, l->horizontalHeader()->sectionSizeHint(column));
    }
    return column;
  });
}

bool ListDeleteColumn(HWND dialog, int id, int column) {
  return WithControl<ListWidget>(dialog, id, false, [&](ListWidget* l) {
    if (column < 0 || column >= l->columnCount()) return false;
    l->removeColumn(column);
    return true;
  });
}

int ListGetColumnCount(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, 0, [](ListWidget* l) { return l->columnCount(); });
}

void ListSetColumnWidth(HWND dialog, int id, int column, int width) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) { l->setColumnWidth(column, width); });
}

int ListInsertItem(HWND dialog, int id, int row, std::string_view text) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    Quiet q(l->quiet);
    if (row < 0 || row > l->rowCount()) row = l->rowCount();
    l->insertRow(row);
    if (l->columnCount() == 0) return row;
    CellOf(l, row, 0)->setText(ToQString(text));
    return row;
  });
}

int ListInsertRow(HWND dialog, int id, int row, const std::vector<std::string>& cells) {
  return WithControl<ListWidget>(dialog, id, -1, [&](ListWidget* l) {
    Quiet q(l->quiet);
    if (row < 0 || row > l->rowCount()) row = l->rowCount();
    l->insertRow(row);
    const int n = std::min(static_cast<int>(cells.size()), l->columnCount());
    for (int c = 0; c < n; ++c) CellOf(l, row, c)->setText(ToQString(cells[static_cast<size_t>(c)]));
    return row;
  });
}

bool ListSetItemText(HWND dialog, int id, int row, int column, std::string_view text) {
  return WithControl<ListWidget>(dialog, id, false, [&](ListWidget* l) {
    QTableWidgetItem* item = CellOf(l, row, column);
    if (item) item->setText(ToQString(text));
    return item != nullptr;
  });
}

std::string ListGetItemText(HWND dialog, int id, int row, int column) {
  return WithControl<ListWidget>(dialog, id, std::string(), [&](ListWidget* l) {
    QTableWidgetItem* item = l->item(row, column);
    return item ? item->text().toStdString() : std::string();
  });
}

bool ListDeleteItem(HWND dialog, int id, int row) {
  return WithControl<ListWidget>(dialog, id, false, [&](ListWidget* l) {
    if (row < 0 || row >= l->rowCount()) return false;
    l->removeRow(row);
    return true;
  });
}

void ListDeleteAllItems(HWND dialog, int id) {
  WithControl<ListWidget>(dialog, id, [](ListWidget* l) {
    Quiet q(l->quiet);
    l->setRowCount(0);
  });
}

int ListGetItemCount(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, 0, [](ListWidget* l) { return l->rowCount(); });
}

int ListGetSelectedItem(HWND dialog, int id) {
  return WithControl<ListWidget>(dialog, id, -1, [](ListWidget* l) {
    int first = -1;
    for (const QModelIndex& index : l->selectionModel()->selectedRows()) {
      if (first < 0 || index.row() < first) first = index.row();
    }
    return first;
  });
}

void ListSetSelectedItem(HWND dialog, int id, int row) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    if (row < 0 || row >= l->rowCount()) {
      l->clearSelection();
    } else {
      l->selectRow(row);
    }
  });
}

void ListSetItemData(HWND dialog, int id, int row, LPARAM data) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    if (QTableWidgetItem* item = CellOf(l, row, 0)) item->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(data));
  });
}

LPARAM ListGetItemData(HWND dialog, int id, int row) {
  return WithControl<ListWidget>(dialog, id, LPARAM{0}, [&](ListWidget* l) {
    QTableWidgetItem* item = l->item(row, 0);
    return item ? static_cast<LPARAM>(item->data(Qt::UserRole).toLongLong()) : LPARAM{0};
  });
}

void ListEnsureVisible(HWND dialog, int id, int row) {
  WithControl<ListWidget>(dialog, id, [&](ListWidget* l) {
    if (QTableWidgetItem* item = l->item(row, 0)) l->scrollToItem(item);
  });
}

HTREEITEM TreeInsertItem(HWND dialog, int id, HTREEITEM parent, std::string_view text, int icon) {
  return WithControl<TreeWidget>(dialog, id, HTREEITEM{0}, [&](TreeWidget* t) -> HTREEITEM {
    QTreeWidgetItem* item = nullptr;
    if (parent == TVI_ROOT) {
      item = new QTreeWidgetItem(t);
    } else if (QTreeWidgetItem* p = t->ItemOf(parent)) {
      item = new QTreeWidgetItem(p);
    } else {
      return 0;
    }
    item->setText(0, ToQString(text));
    if (icon) item->setIcon(0, LoadIcon(icon));
    return t->Add(item);
  });
}

void TreeDeleteAllItems(HWND dialog, int id) {
  WithControl<TreeWidget>(dialog, id, [](TreeWidget* t) {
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
    return i && i->parent() ? t->HandleOf(i->parent()) : 0;
  });
}

HTREEITEM TreeGetSelectedItem(HWND dialog, int id) {
  return WithControl<TreeWidget>(dialog, id, HTREEITEM{0},
                                 [](TreeWidget* t) { return t->HandleOf(t->currentItem()); });
}

void TreeSelectItem(HWND dialog, int id, HTREEITEM item) {
  WithControl<TreeWidget>(dialog, id, [&](TreeWidget* t) { t->setCurrentItem(t->ItemOf(item)); });
}

void TreeExpand(HWND dialog, int id, HTREEITEM item, bool expand) {
  WithControl<TreeWidget>(dialog, id, [&](TreeWidget* t) {
    if (QTreeWidgetItem* i = t->ItemOf(item)) i->setExpanded(expand);
  });
}

}  // namespace platform
