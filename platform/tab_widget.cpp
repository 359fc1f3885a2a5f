/*
 * Stacks a TabStrip over a PageArea without gaps, the area taking the spare height. currentChanged
 * fires for changes made by code too, so it reaches the parent as TCN_SELCHANGE only while quiet
 * is 0.
 */
#include "platform/tab_widget.h"

#include <QVBoxLayout>

#include "platform/tab_strip.h"
#include "platform/widget_notify.h"

namespace platform::detail {

TabWidget::TabWidget(QWidget* parent) : QWidget(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  bar_ = new TabStrip(this);
  bar_->setDrawBase(true);
  bar_->setExpanding(false);
  area_ = new PageArea(this);
  layout->addWidget(bar_);
  layout->addWidget(area_, 1);
  connect(bar_, &QTabBar::currentChanged, this, [this] {
    if (!quiet) NotifyParent(this, TCN_SELCHANGE);
  });
}

}  // namespace platform::detail
