/*
 * A slider whose input handlers notify its parent after the base class has acted.
 */
#pragma once
#include <QSlider>

namespace platform::detail {

class SliderWidget : public QSlider {
 public:
  SliderWidget(Qt::Orientation o, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
};

}  // namespace platform::detail
