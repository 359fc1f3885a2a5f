/*
 * Picks the rectangle a window is centred on, adds an estimate of its title bar and borders to its
 * size, and clamps the result to the screen's available area before moving it.
 */
#include "platform/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace platform::detail {

namespace {

QWidget* OwnerOf(QWidget* window) {
  QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : QApplication::activeModalWidget();
  // The active modal window can be this very window, and a hidden owner gives no visible place to
  // centre on: both count as no owner.
  if (owner == window || (owner && !owner->isVisible())) return nullptr;
  return owner;
}

}  // namespace

void CentreOnOwner(QWidget* window) {
  QWidget* owner = OwnerOf(window);
  QScreen* screen = owner ? owner->screen() : window->screen();
  if (!screen) screen = QApplication::primaryScreen();
  const QRect room = screen ? screen->availableGeometry() : QRect();
  const QRect around = owner ? owner->frameGeometry() : room;
  if (around.isEmpty()) return;
  // The window's frame is not known before it is shown: the owner's stands for it.
  QMargins frame;
  if (owner) {
    const QRect inner = owner->geometry();
    const QRect outer = owner->frameGeometry();
    frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
  }
  QRect place(QPoint(0, 0), window->size().grownBy(frame));
  place.moveCenter(around.center());
  if (!room.isEmpty()) {
    // Right and bottom are corrected first so that left and top win: a window larger than the
    // screen keeps its top-left corner in view.
    if (place.right() > room.right()) place.moveRight(room.right());
    if (place.bottom() > room.bottom()) place.moveBottom(room.bottom());
    if (place.left() < room.left()) place.moveLeft(room.left());
    if (place.top() < room.top()) place.moveTop(room.top());
  }
  window->move(place.topLeft());
}

}  // namespace platform::detail
