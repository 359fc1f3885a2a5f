// Internal: how the widgets behind the template controls report to their
// dialog, and the quiet spell while code changes them.
#pragma once
#include "platform/win_types.h"

class QWidget;

namespace platform::detail {

// Sends WM_COMMAND (id, code) from a control to its dialog.
void NotifyCommand(QWidget* control, int code);
// Sends WM_NOTIFY with a header (and list or tree details) to the control's dialog.
void NotifyParent(QWidget* control, int code, int item = -1, int sub_item = 0, HTREEITEM tree_item = 0);

// Sends WM_NOTIFY with hdr (its window and id filled in) to the control's
// dialog; the dialog's answer, 0 when the control has no dialog.
LRESULT SendNotify(QWidget* control, NMHDR& hdr);

// The virtual-key code of a Qt key (0 for keys without one).
UINT VirtualKeyOf(int qt_key);

// Blocks a widget's notifications while code changes it.
class Quiet {
 public:
  explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
  ~Quiet() { --counter_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& counter_;
};

}  // namespace platform::detail
