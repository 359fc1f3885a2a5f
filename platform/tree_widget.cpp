/*
 * Gives tree items numeric handles and reports clicks and selection changes to the parent with
 * them. Add stores the handle in the item's user data and the item in a map, so HandleOf and
 * ItemOf translate either way.
 */
#include "platform/tree_widget.h"

#include <QVariant>

#include "platform/widget_notify.h"

namespace platform::detail {

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  connect(this, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { NotifyParent(this, NM_CLICK, -1, 0, HandleOf(item)); });
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    // The current item is null once the tree has none, as after clearing; that is not reported.
    if (item) NotifyParent(this, TVN_SELCHANGED, -1, 0, HandleOf(item));
  });
}

HTREEITEM TreeWidget::HandleOf(QTreeWidgetItem* item) const {
  return item ? static_cast<HTREEITEM>(item->data(0, Qt::UserRole).toULongLong()) : 0;
}

QTreeWidgetItem* TreeWidget::ItemOf(HTREEITEM h) const {
  auto it = items_.find(h);
  return it == items_.end() ? nullptr : it->second;
}

HTREEITEM TreeWidget::Add(QTreeWidgetItem* item) {
  HTREEITEM h = next_++;
  items_[h] = item;
  item->setData(0, Qt::UserRole, QVariant::fromValue<qulonglong>(h));
  return h;
}

// Drops the handles of item and its whole subtree without deleting any item. It reads the items,
// so it must run while they still exist.
void TreeWidget::Forget(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) Forget(item->child(i));
  if (HTREEITEM h = HandleOf(item)) items_.erase(h);
}

// The counter runs on, so an old handle does not come to name a newer item.
void TreeWidget::ForgetAll() { items_.clear(); }

}  // namespace platform::detail
