/*
 * Filters a control's wheel events: without the focus they are marked ignored and kept from the
 * control.
 */
#include "platform/wheel_focus.h"

#include <QEvent>
#include <QWidget>

namespace platform::detail {
namespace {

class WheelWithFocus : public QObject {
 public:
  explicit WheelWithFocus(QWidget* control) : QObject(control), control_(control) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != control_ || e->type() != QEvent::Wheel || control_->hasFocus()) return false;
    e->ignore();  // on to the parents
    return true;
  }

 private:
  QWidget* control_;
};

}  // namespace

void TakeWheelOnlyWithFocus(QWidget* control) {
  // StrongFocus accepts the focus by Tab and click but, unlike WheelFocus, not by the wheel.
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(new WheelWithFocus(control));
}

}  // namespace platform::detail
