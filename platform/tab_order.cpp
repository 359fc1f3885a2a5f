/*
 * Finds the last focusable widget in the window's focus chain, then links each given control
 * behind the one placed before it. Ids with no widget, or whose widget takes no focus, are
 * skipped.
 */
#include "platform/tab_order.h"

#include <QWidget>

#include "platform/control_access.h"

namespace platform {

void PutLastInTabOrder(HWND dialog, const std::vector<int>& ids) {
  RunOnGuiThread([&] {
    QWidget* before = nullptr;
    for (int id : ids) {
      QWidget* w = detail::ControlWidget(dialog, id);
      if (!w || w->focusPolicy() == Qt::NoFocus) continue;
      if (!before) {
        // The last control of the window that takes the focus at all.
        before = w->window()->previousInFocusChain();
        while (before != w->window() && before->focusPolicy() == Qt::NoFocus) before = before->previousInFocusChain();
        // Here w already stands last, so it stays put and the next id goes behind it.
        if (before == w->window() || before == w) {
          before = w;
          continue;
        }
      }
      QWidget::setTabOrder(before, w);
      before = w;
    }
  });
}

}  // namespace platform
