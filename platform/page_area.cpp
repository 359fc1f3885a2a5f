/*
 * Stretches each child widget over the whole area, so children lie on top of one another, and
 * takes its size hints from theirs. Children that are windows of their own are left out. The
 * geometry is set on resize and when a child is added or polished.
 */
#include "platform/page_area.h"

#include <QChildEvent>

namespace platform::detail {

QSize PageArea::sizeHint() const {
  // Width and height grow separately: hints of 100x50 and 80x70 give 100x70.
  QSize s(0, 0);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) s = s.expandedTo(w->sizeHint());
  }
  return s;
}

QSize PageArea::minimumSizeHint() const {
  QSize s(0, 0);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) s = s.expandedTo(w->minimumSizeHint());
  }
  return s;
}

void PageArea::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  for (QObject* o : children()) {
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) w->setGeometry(rect());
  }
}

void PageArea::childEvent(QChildEvent* e) {
  QWidget::childEvent(e);
  if (e->type() == QEvent::ChildPolished || e->type() == QEvent::ChildAdded) {
    if (auto* w = qobject_cast<QWidget*>(e->child()); w && !w->isWindow()) w->setGeometry(rect());
    updateGeometry();
  }
}

bool PageArea::event(QEvent* e) {
  // There is no layout to pass on a child's changed hint, so the area reports its own as changed.
  if (e->type() == QEvent::LayoutRequest) updateGeometry();
  return QWidget::event(e);
}

}  // namespace platform::detail
