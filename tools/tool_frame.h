// What every tool dialog shares: its template found by dialog id, how it
// ends on WM_QV_END_DIALOG from its own worker or closing thread, and that
// Enter and Escape start its closing.
#pragma once
#include "link/self_ending_dialog.h"

namespace qv {

class CToolFrame : public CSelfEndingDialog {
 protected:
  CToolFrame(int dialogId, EndStyle endStyle, platform::HWND parent) : CSelfEndingDialog(dialogId, endStyle, parent) {}

  void OnOK() override { OnBnClickedClose(); }
  void OnCancel() override { OnBnClickedClose(); }
  // Starts closing; the worker or closing thread ends the dialog.
  virtual void OnBnClickedClose() = 0;
};

}  // namespace qv
