/*
 * Copies the edit field into password before the base class handles OK and ends the dialog.
 */
#include "link/password_dialog.h"

#include "resources/identity_dialogs.h"

namespace qv {

CPassDlg::CPassDlg(platform::HWND parent) : CDialog(resources::PassDialog(), parent) {}

void CPassDlg::OnOK() {
  password = GetDlgItemText(resources::kPasswordEdit);
  CDialog::OnOK();
}

}  // namespace qv
