/*
 * Ties a strip of tabs to the page area below it. Code that inserts or removes tabs must change
 * data at the same index and raise quiet meanwhile.
 */
#pragma once
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "platform/page_area.h"
#include "platform/win_types.h"

namespace platform::detail {

class TabWidget : public QWidget {
 public:
  explicit TabWidget(QWidget* parent);
  QTabBar* bar() const { return bar_; }
  PageArea* area() const { return area_; }
  std::vector<LPARAM> data;  // item parameter per tab
  int quiet = 0;

 private:
  QTabBar* bar_;
  PageArea* area_;
};

}  // namespace platform::detail
