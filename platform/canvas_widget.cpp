/*
 * Paints in layers: the frame, then the stored shapes, then the handler's output on top.
 */
#include "platform/canvas_widget.h"

#include <QPainter>

namespace platform::detail {

void CanvasWidget::paintEvent(QPaintEvent* e) {
  QFrame::paintEvent(e);
  if (drawing.empty() && !paint) return;
  QPainter p(this);
  PaintShapes(p, drawing);
  if (paint) paint(p, contentsRect());
}

}  // namespace platform::detail
