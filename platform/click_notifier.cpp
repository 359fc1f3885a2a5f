/*
 * An event filter on the control turns left button presses into notifications and consumes them;
 * other events pass through.
 */
#include "platform/click_notifier.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include "platform/widget_notify.h"

namespace platform::detail {

ClickNotifier::ClickNotifier(QWidget* control) : QObject(control) { control->installEventFilter(this); }

bool ClickNotifier::eventFilter(QObject* watched, QEvent* e) {
  const bool press = e->type() == QEvent::MouseButtonPress;
  const bool double_click = e->type() == QEvent::MouseButtonDblClick;
  if ((press || double_click) && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    auto* w = static_cast<QWidget*>(watched);
    // Qt sends the double click in place of the second press, so a double click gives STN_CLICKED,
    // then STN_DBLCLK.
    if (w->isEnabled()) NotifyCommand(w, press ? STN_CLICKED : STN_DBLCLK);
    return true;
  }
  return QObject::eventFilter(watched, e);
}

}  // namespace platform::detail
