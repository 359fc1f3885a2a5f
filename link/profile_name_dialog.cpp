/*
 * Asks for a profile name, starting from a proposed one, and refuses the two reserved names.
 */
#include "link/profile_name_dialog.h"

#include "platform/message_box.h"
#include "resources/identity_dialogs.h"

namespace qv {

using resources::kProfileNameEdit;

CProfileNameDlg::CProfileNameDlg(std::string proposedName, platform::HWND parent)
    : CDialog(resources::ProfileNameDialog(), parent), name_(std::move(proposedName)) {}

platform::BOOL CProfileNameDlg::OnInitDialog() {
  SetDlgItemText(kProfileNameEdit, name_);
  return platform::TRUE;
}

void CProfileNameDlg::OnBnClickedOk() {
  name_ = GetDlgItemText(kProfileNameEdit);
  if (name_ == kReservedControllerProfileName || name_ == kReservedDefaultProfileName) {
    platform::MessageBox("Введено неверное имя!", platform::MB_OK | platform::MB_ICONWARNING, {}, GetSafeHwnd());
    // Without EndDialog the prompt stays open, and the refused text stays in the field for
    // correction.
    return;
  }
  EndDialog(platform::IDOK);
}

}  // namespace qv
