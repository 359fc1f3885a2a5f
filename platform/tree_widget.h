/*
 * A tree whose items are known outside by number. Items removed from it must also be forgotten, or
 * ItemOf would return dangling pointers.
 */
#pragma once
#include <QTreeWidget>
#include <map>

#include "platform/win_types.h"

namespace platform::detail {

class TreeWidget : public QTreeWidget {
 public:
  explicit TreeWidget(QWidget* parent);
  HTREEITEM HandleOf(QTreeWidgetItem* item) const;
  QTreeWidgetItem* ItemOf(HTREEITEM h) const;
  HTREEITEM Add(QTreeWidgetItem* item);
  void Forget(QTreeWidgetItem* item);
  void ForgetAll();

 private:
  std::map<HTREEITEM, QTreeWidgetItem*> items_;
  // Starts at 1 because 0 stands for no item.
  HTREEITEM next_ = 1;
};

}  // namespace platform::detail
