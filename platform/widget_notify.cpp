/*
 * Turns what happens in a control's widget into window messages to its dialog. The senders look up
 * the control's registry entry for the parent and id, and send nothing when either the entry or
 * the parent is missing.
 */
#include "platform/widget_notify.h"

#include <QWidget>

#include "platform/messages.h"
#include "platform/window_registry.h"

namespace platform::detail {

void NotifyCommand(QWidget* control, int code) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  // The id goes in the low word and the code in the high one: id 5 with code 1 gives 0x00010005.
  SendMessage(e->parent, WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(e->id), static_cast<unsigned>(code)),
              HwndToLParam(h));
}

void NotifyParent(QWidget* control, int code, int item, int sub_item, HTREEITEM tree_item) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return;
  NMHDR hdr{h, static_cast<UINT_PTR>(e->id), code};
  // A tree item decides the structure sent; item and sub_item are then dropped. Both structures
  // live on the stack, so the receiver may use them only during the call.
  if (tree_item) {
    NMTREEVIEW tv{hdr, tree_item};
    SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&tv));
  } else {
    NMLISTVIEW lv{hdr, item, sub_item};  // its header serves the plain notifications too
    SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&lv));
  }
}

LRESULT SendNotify(QWidget* control, NMHDR& hdr) {
  HWND h = HandleOfWidget(control);
  WindowEntry* e = Find(h);
  if (!e || !e->parent) return 0;
  // Written into the caller's own structure, so a larger one that begins with hdr reaches the
  // dialog whole.
  hdr.hwndFrom = h;
  hdr.idFrom = static_cast<UINT_PTR>(e->id);
  return SendMessage(e->parent, WM_NOTIFY, hdr.idFrom, reinterpret_cast<LPARAM>(&hdr));
}

UINT VirtualKeyOf(int key) {
  // Qt's codes for these keys are their ASCII values, as the virtual-key codes are: A is 0x41 in
  // both.
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<UINT>(key);
  }
  // Both ranges are consecutive: Key_F5 lies 4 above Key_F1 and gives VK_F1 + 4, which is VK_F5.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

}  // namespace platform::detail
