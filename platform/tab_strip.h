// Internal: the strip of titles of a tab control. A click on it gives it the
// focus, as a Win32 tab control takes it, so the arrows that follow switch
// tabs (Up and Down as Left and Right) and reach no other control; its
// scroll arrows are for the mouse only and never take the focus.
#pragma once
#include <QTabBar>

namespace platform::detail {

class TabStrip : public QTabBar {
 public:
  explicit TabStrip(QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

}  // namespace platform::detail
