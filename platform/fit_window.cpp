#include "platform/fit_window.h"

#include <QLayout>
#include <algorithm>

#include "platform/control_access.h"
#include "platform/dialog_widget.h"

namespace platform {
namespace {

// Inner layouts first: each one's sizes feed the layout around it. A hidden
// widget lays out its children again only when shown, so once the window has
// its size each inner layout places its controls in the room it got, outer
// ones first.
// shownOnly leaves out what is hidden within the window (the pages of a tab
// host but the one shown): those are laid out when they show.
bool Relayout(QWidget* window, bool shownOnly = false) {
  if (!window->isWindow()) return false;
  window->ensurePolished();  // the fonts and styles the shown window has
  const QList<QWidget*> inner = window->findChildren<QWidget*>();
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) {
    if ((*it)->isWindow() || (shownOnly && !(*it)->isVisibleTo(window))) continue;
    if (QLayout* layout = (*it)->layout()) {
      layout->invalidate();
      layout->activate();
    }
  }
  if (QLayout* layout = window->layout()) {
    layout->invalidate();
    layout->activate();
  }
  for (QWidget* w : inner) {
    if (w->isWindow() || w->isVisible() || (shownOnly && !w->isVisibleTo(window))) continue;
    QLayout* layout = w->layout();
    if (layout) layout->setGeometry(w->testAttribute(Qt::WA_LayoutOnEntireRect) ? w->rect() : w->contentsRect());
  }
  return true;
}

}  // namespace

void UpdateWindowLayout(HWND hwnd) {
  detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) { return Relayout(w); });
}

void FitWindowToControls(HWND hwnd) {
  detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) {
    if (!Relayout(w)) return false;
    w->adjustSize();
    return true;
  });
}

void FitWindowToShownControls(HWND hwnd) {
  detail::WithWindow<QWidget>(hwnd, false, [](QWidget* w) {
    if (!Relayout(w, true)) return false;
    w->adjustSize();
    return Relayout(w, true);  // each shown layout placed at the new size
  });
}

SIZE NeededSize(HWND child) {
  return detail::WithWindow<QWidget>(child, SIZE{}, [](QWidget* w) {
    const auto* dialog = dynamic_cast<const detail::DialogWidget*>(w);
    QSize need = dialog ? dialog->Preferred() : w->sizeHint();
    // A text that wraps takes the lines it needs at that width.
    QLayout* layout = dialog ? dialog->body()->layout() : w->layout();
    if (layout && layout->hasHeightForWidth())
      need.setHeight(std::max(need.height(), layout->totalHeightForWidth(need.width())));
    return SIZE{need.width(), need.height()};
  });
}

SIZE TrailingMargin(HWND child) {
  return detail::WithWindow<QWidget>(child, SIZE{}, [](QWidget* w) {
    const auto* dialog = dynamic_cast<const detail::DialogWidget*>(w);
    const QLayout* layout = dialog ? dialog->body()->layout() : w->layout();
    if (!layout) return SIZE{};
    const QMargins m = layout->contentsMargins();
    return SIZE{m.right(), m.bottom()};
  });
}

void KeepPreferredSize(HWND child) {
  detail::WithWindow<QWidget>(child, false, [](QWidget* w) {
    auto* dialog = dynamic_cast<detail::DialogWidget*>(w);
    if (!dialog) return false;
    dialog->KeepPreferred();
    return true;
  });
}

}  // namespace platform
