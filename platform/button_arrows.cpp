/*
 * An event filter, owned by the button it watches, catches arrow key presses before the button's
 * own key handler can move the focus.
 */
#include "platform/button_arrows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace platform::detail {
namespace {

class ArrowsPassOn : public QObject {
 public:
  explicit ArrowsPassOn(QWidget* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != button_ || e->type() != QEvent::KeyPress) return false;
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_Left:
      case Qt::Key_Right:
        // True keeps the press from the button; the ignored flag is what makes Qt offer it to the
        // parent widget next.
        e->ignore();  // on to the parents
        return true;
      default: return false;
    }
  }

 private:
  QWidget* button_;
};

}  // namespace

void PassArrowsOn(QWidget* button) { button->installEventFilter(new ArrowsPassOn(button)); }

}  // namespace platform::detail
