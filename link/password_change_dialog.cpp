/*
 * Lets the user replace or remove a password and closes with OK only when the input passes. OK
 * compares the typed current password with the one given to the constructor, then, for a change,
 * the new password with its confirmation. A mismatch shows a message and leaves the dialog open,
 * so the mode and new password count only after it has closed with OK.
 */
#include "link/password_change_dialog.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/message_box.h"
#include "resources/identity_dialogs.h"

namespace qv {

using namespace resources;

namespace {

constexpr int kMaxPassword = 16;

void Wipe(std::string& text) {
  std::fill(text.begin(), text.end(), '\0');
  text.clear();
}

}  // namespace

CPassChangeDlg::CPassChangeDlg(std::string currentPassword, platform::HWND parent)
    : CDialog(PassChangeDialog(), parent), currentPassword_(std::move(currentPassword)) {
  OnClicked(kChangePasswordRadio, &CPassChangeDlg::OnBnClickedChangePassword);
  OnClicked(kDeletePasswordRadio, &CPassChangeDlg::OnBnClickedDeletePassword);
}

CPassChangeDlg::~CPassChangeDlg() {
  Wipe(newPassword_);
  Wipe(currentPassword_);
}

platform::BOOL CPassChangeDlg::OnInitDialog() {
  const platform::HWND self = GetSafeHwnd();
  // Without a current password there is nothing to enter or remove. The disabled edit stays empty
  // and equals currentPassword_, so the check in OnBnClickedOk still passes.
  if (currentPassword_.empty()) {
    platform::EnableWindow(GetDlgItem(kCurrentPasswordEdit), false);
    platform::EnableWindow(GetDlgItem(kDeletePasswordRadio), false);
  }
  mode_ = kModeChange;
  platform::CheckRadioButton(self, kDeletePasswordRadio, kChangePasswordRadio, kChangePasswordRadio);
  for (int id : {kCurrentPasswordEdit, kNewPasswordEdit, kConfirmPasswordEdit}) {
    platform::EditLimitText(self, id, kMaxPassword);
    SetDlgItemText(id, "");
  }
  return platform::TRUE;
}

// Disabling leaves any typed text in the edits, so it is there again when the user switches back
// to changing.
void CPassChangeDlg::EnableNewPasswordEdits(bool enable) {
  platform::EnableWindow(GetDlgItem(kNewPasswordEdit), enable);
  platform::EnableWindow(GetDlgItem(kConfirmPasswordEdit), enable);
}

void CPassChangeDlg::OnBnClickedChangePassword() { EnableNewPasswordEdits(true); }

void CPassChangeDlg::OnBnClickedDeletePassword() { EnableNewPasswordEdits(false); }

void CPassChangeDlg::OnBnClickedOk() {
  // The radio buttons are read here; their click handlers only enable or disable edits and do not
  // touch mode_.
  mode_ = IsDlgButtonChecked(kChangePasswordRadio) == platform::BST_CHECKED ? kModeChange : kModeRemove;
  std::string current = GetDlgItemText(kCurrentPasswordEdit);
  const bool currentMatches = current == currentPassword_;
  Wipe(current);
  if (!currentMatches) {
    platform::MessageBox("Текущий пароль введен неверно.", platform::MB_OK | platform::MB_ICONWARNING, {},
                         GetSafeHwnd());
    return;
  }
  Wipe(newPassword_);
  // Read in both modes, so after a removal this may hold leftover text; PasswordToSend returns ""
  // then.
  newPassword_ = GetDlgItemText(kNewPasswordEdit);
  std::string confirmation = GetDlgItemText(kConfirmPasswordEdit);
  const bool confirmed = confirmation == newPassword_;
  Wipe(confirmation);
  // Leftover text that differs in the disabled edits must not block a removal.
  if (mode_ == kModeChange && !confirmed) {
    platform::MessageBox("Введеные пароли не совпадают.", platform::MB_OK | platform::MB_ICONWARNING, {},
                         GetSafeHwnd());
    return;
  }
  EndDialog(platform::IDOK);
}

}  // namespace qv
