#pragma once
#include <QScrollBar>

namespace platform::detail {

// A scroll bar as Win32 has it: the user's actions are only reported to the
// dialog (WM_HSCROLL / WM_VSCROLL); the position moves when code sets it.
class ScrollBarWidget : public QScrollBar {
 public:
  ScrollBarWidget(Qt::Orientation o, QWidget* parent);

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void Report(int code, int pos);
};

}  // namespace platform::detail
