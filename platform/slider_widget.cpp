/*
 * Lets QSlider handle the input first and then sends NM_RELEASEDCAPTURE, so the parent finds the
 * new value in place.
 */
#include "platform/slider_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "platform/wheel_focus.h"
#include "platform/widget_notify.h"

namespace platform::detail {

SliderWidget::SliderWidget(Qt::Orientation o, QWidget* parent) : QSlider(o, parent) {
  setTickPosition(QSlider::TicksBelow);
  setTickInterval(1);
  // A click beside the thumb moves one tick instead of Qt's default page of 10.
  setPageStep(1);
  TakeWheelOnlyWithFocus(this);
}

void SliderWidget::mouseReleaseEvent(QMouseEvent* e) {
  QSlider::mouseReleaseEvent(e);
  NotifyParent(this, NM_RELEASEDCAPTURE);
}

void SliderWidget::keyPressEvent(QKeyEvent* e) {
  const int before = value();
  QSlider::keyPressEvent(e);
  // Nothing is sent when the value stays, as for a key pressed at the end of the range.
  if (value() != before) NotifyParent(this, NM_RELEASEDCAPTURE);
}

void SliderWidget::wheelEvent(QWheelEvent* e) {
  const int before = value();
  QSlider::wheelEvent(e);
  if (value() != before) NotifyParent(this, NM_RELEASEDCAPTURE);
}

}  // namespace platform::detail
