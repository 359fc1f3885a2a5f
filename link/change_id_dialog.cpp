/*
 * Edits an id as text and closes with OK once its number is in range.
 */
#include "link/change_id_dialog.h"

#include <cstdio>

#include "link/server_settings.h"
#include "platform/message_box.h"
#include "resources/identity_dialogs.h"

namespace qv {

using resources::kNewIdEdit;

CChangeIDDlg::CChangeIDDlg(std::string currentIdText, platform::HWND parent)
    : CDialog(resources::ChangeIdDialog(), parent), idText_(std::move(currentIdText)) {}

int32_t CChangeIDDlg::GetId() const { return LeadingNumber(idText_); }

platform::BOOL CChangeIDDlg::OnInitDialog() {
  idEdit_.SubclassDlgItem(kNewIdEdit, this);
  idEdit_.SetAllowedChars("0123456789");
  SetDlgItemText(kNewIdEdit, idText_);
  return platform::TRUE;
}

void CChangeIDDlg::OnBnClickedOk() {
  // Stored before the check, so after a refused value idText_ holds the rejected text while the
  // dialog stays open.
  idText_ = GetDlgItemText(kNewIdEdit);
  const int32_t value = GetId();
  if (value >= kMinId && value <= kMaxId) {
    EndDialog(platform::IDOK);
    return;
  }
  char text[128];
  // In UTF-8 the text with 0 and 65535 takes 101 bytes plus the terminator, which fits in 128.
  std::snprintf(text, sizeof text, "Введено некорректное значение ID. ID может быть от %i до %i", kMinId, kMaxId);
  platform::MessageBox(text, platform::MB_OK | platform::MB_ICONERROR, {}, GetSafeHwnd());
}

}  // namespace qv
