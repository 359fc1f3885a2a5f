// What every tool dialog shares: its template found by dialog id, and how it
// ends on WM_QV_END_DIALOG from its own worker or closing thread.
#pragma once
#include "link/self_ending_dialog.h"

namespace qv {

class CToolFrame : public CSelfEndingDialog {
 protected:
  CToolFrame(int dialogId, EndStyle endStyle, platform::HWND parent) : CSelfEndingDialog(dialogId, endStyle, parent) {}
};

}  // namespace qv
