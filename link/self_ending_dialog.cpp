/*
 * Registers the handler for WM_QV_END_DIALOG in the constructor, so derived dialogs and their
 * threads only need to post that message.
 */
#include "link/self_ending_dialog.h"

#include "platform/user_messages.h"
#include "platform/wait.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

CSelfEndingDialog::CSelfEndingDialog(int dialogId, EndStyle endStyle, HWND parent)
    : CDialog(resources::DialogTemplateOf(dialogId), parent), endStyle_(endStyle) {
  OnMessage(WM_QV_END_DIALOG, &CSelfEndingDialog::OnEndDialogMessage);
}

LRESULT CSelfEndingDialog::OnEndDialogMessage(WPARAM wParam, LPARAM) {
  if (endStyle_ == EndStyle::kOkAfterPause) {
    // The pause runs inside the message handler, so this dialog handles nothing else meanwhile.
    Sleep(kEndDialogPauseMs);
    EndDialog(IDOK);
  } else {
    EndDialog(static_cast<int>(wParam));
  }
  return 0;
}

}  // namespace qv
