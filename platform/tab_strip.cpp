/*
 * Lets Up and Down step through the tabs by handing QTabBar a copy of the key event with a
 * sideways arrow in its place.
 */
#include "platform/tab_strip.h"

#include <QKeyEvent>
#include <QToolButton>

namespace platform::detail {

TabStrip::TabStrip(QWidget* parent) : QTabBar(parent) {
  setFocusPolicy(Qt::StrongFocus);
  for (QToolButton* arrow : findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);
}

void TabStrip::keyPressEvent(QKeyEvent* e) {
  // Arrows of the numeric keypad carry KeypadModifier and must still count as plain.
  const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
  if (plain && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
    const bool back = e->key() == Qt::Key_Up;
    // QTabBar mirrors its arrows in right-to-left layouts: Up becomes Left normally but Right
    // there, and is the previous tab in both.
    const Qt::Key across = back == isRightToLeft() ? Qt::Key_Right : Qt::Key_Left;
    QKeyEvent same(e->type(), across, e->modifiers(), e->text(), e->isAutoRepeat(), static_cast<ushort>(e->count()));
    QTabBar::keyPressEvent(&same);
    e->accept();
    return;
  }
  QTabBar::keyPressEvent(e);
}

}  // namespace platform::detail
