#pragma once
#include <QString>
#include "platform/static_widget.h"

namespace platform::detail {

// A one-line static that asks for the room of its whole text and, squeezed
// below it, shows the text elided in the middle. Its tooltip is the full text.
class ElidedStaticWidget : public StaticWidget {
 public:
  explicit ElidedStaticWidget(QWidget* parent);
  // The text as it is shown at the current width.
  QString ShownText() const;

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace platform::detail
