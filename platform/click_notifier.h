#pragma once
#include <QObject>

class QEvent;
class QWidget;

namespace platform::detail {

// Makes a static, icon or drawing surface report its clicks to the dialog:
// STN_CLICKED on every press of the left button, STN_DBLCLK when a press makes
// a double click; a disabled one reports nothing.
class ClickNotifier : public QObject {
 public:
  explicit ClickNotifier(QWidget* control);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace platform::detail
