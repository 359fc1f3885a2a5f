// A dialog that its own worker or closing thread ends with WM_QV_END_DIALOG,
// its template found by dialog id.
#pragma once
#include "platform/dialog.h"

namespace qv {

// How WM_QV_END_DIALOG ends the dialog.
enum class EndStyle {
  kWithResult,    // with wParam as the result
  kOkAfterPause,  // after 50 ms, with IDOK whatever wParam holds
};

inline constexpr int kEndDialogPauseMs = 50;

class CSelfEndingDialog : public platform::CDialog {
 protected:
  CSelfEndingDialog(int dialogId, EndStyle endStyle, platform::HWND parent);

 private:
  platform::LRESULT OnEndDialogMessage(platform::WPARAM wParam, platform::LPARAM lParam);

  EndStyle endStyle_;
};

}  // namespace qv
