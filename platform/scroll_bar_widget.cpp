/*
 * Translates Qt's slider signals into SB_ codes and sends them to the bar's parent window. Moving
 * the thumb reports SB_THUMBTRACK, letting it go SB_THUMBPOSITION, and a mouse release ends with
 * SB_ENDSCROLL.
 */
#include "platform/scroll_bar_widget.h"

#include <QMouseEvent>

#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform::detail {

ScrollBarWidget::ScrollBarWidget(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) {
  setFocusPolicy(Qt::NoFocus);
  connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
    // Qt has moved the slider position but not yet the value, so the position is saved before it
    // is put back. With value 10 and a drag to 40, the slider returns to 10 and the message
    // carries 40.
    const int proposed = sliderPosition();
    setSliderPosition(value());  // only the dialog's code moves the bar
    switch (action) {
      case SliderSingleStepAdd: return Report(SB_LINEDOWN, 0);
      case SliderSingleStepSub: return Report(SB_LINEUP, 0);
      case SliderPageStepAdd: return Report(SB_PAGEDOWN, 0);
      case SliderPageStepSub: return Report(SB_PAGEUP, 0);
      case SliderToMinimum: return Report(SB_TOP, 0);
      case SliderToMaximum: return Report(SB_BOTTOM, 0);
      case SliderMove: return Report(SB_THUMBTRACK, proposed);
      default: return;
    }
  });
  connect(this, &QAbstractSlider::sliderReleased, this, [this] { Report(SB_THUMBPOSITION, sliderPosition()); });
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent* e) {
  // The base class goes first because it emits sliderReleased: SB_THUMBPOSITION must precede
  // SB_ENDSCROLL.
  QScrollBar::mouseReleaseEvent(e);
  Report(SB_ENDSCROLL, 0);
}

void ScrollBarWidget::Report(int code, int pos) {
  HWND h = HandleOfWidget(this);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  const UINT msg = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(e->parent, msg, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)), HwndToLParam(h));
}

}  // namespace platform::detail
