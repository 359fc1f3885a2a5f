#pragma once
#include <QFrame>
#include <QRect>
#include <functional>
#include <vector>

#include "platform/drawing.h"

class QPainter;

namespace platform::detail {

// A static that is a drawing surface for its dialog's code: the stored
// drawing first, then the paint handler.
class CanvasWidget : public QFrame {
 public:
  explicit CanvasWidget(QWidget* parent) : QFrame(parent) {}
  std::function<void(QPainter&, const QRect&)> paint;
  std::vector<DrawShape> drawing;

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace platform::detail
