#pragma once
#include <QLabel>
#include <QSize>

namespace platform::detail {

// A wrapping static of a fixed width asks for the height of its text at that
// width (a layout gives it the height of its plain size hint otherwise).
class StaticWidget : public QLabel {
 public:
  explicit StaticWidget(QWidget* parent);
  // A value field's width in pixels (style::FixedWidth): its texts do not
  // change the width it asks for. 0: the width of its text.
  int fixed_room = 0;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  // A layout asks at the width of its cell, which may be wider than a fixed width.
  int heightForWidth(int width) const override;

 private:
  bool FixedWidth() const { return minimumWidth() > 0 && minimumWidth() == maximumWidth(); }
  QSize WrappedAtFixedWidth(QSize hint) const;
  QSize WithFixedRoom(QSize hint) const;
};

}  // namespace platform::detail
