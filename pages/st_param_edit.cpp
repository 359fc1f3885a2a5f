/*
 * Works on its own copies of the three values: the constructor takes them, OnInitDialog shows
 * them, and only OK reads the controls back. The caller uses the getters once the dialog has
 * closed.
 */
#include "pages/st_param_edit.h"

#include "pages/st_param_kinds.h"
#include "platform/combo.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

CQVSTTab_ParamEdit::CQVSTTab_ParamEdit(int kind, std::string arguments, std::string name, HWND parent)
    : CDialog(resources::DialogTemplateOf(resources::kStParamEditDialog), parent),
      kind_(kind),
      arguments_(std::move(arguments)),
      name_(std::move(name)) {
  OnClicked(IDOK, &CQVSTTab_ParamEdit::OnBnClickedOk);
  OnClicked(IDCANCEL, &CQVSTTab_ParamEdit::OnBnClickedCancel);
}

BOOL CQVSTTab_ParamEdit::OnInitDialog() {
  CDialog::OnInitDialog();
  const HWND self = GetSafeHwnd();
  // The list is filled before the selection is set, and its order defines the numbers: the item at
  // index 2 is kind 2.
  for (const char* kind : kStParamKindNames) platform::ComboAddString(self, kParamEditKindCombo, kind);
  platform::ComboSetCurSel(self, kParamEditKindCombo, kind_);
  SetDlgItemText(kParamEditArgumentsEdit, arguments_);
  SetDlgItemText(kParamEditNameEdit, name_);
  return TRUE;
}

void CQVSTTab_ParamEdit::OnBnClickedOk() {
  // All three are read before EndDialog, while the controls are sure to exist.
  kind_ = platform::ComboGetCurSel(GetSafeHwnd(), kParamEditKindCombo);
  arguments_ = GetDlgItemText(kParamEditArgumentsEdit);
  name_ = GetDlgItemText(kParamEditNameEdit);
  EndDialog(IDOK);
}

void CQVSTTab_ParamEdit::OnBnClickedCancel() { EndDialog(IDCANCEL); }

}  // namespace qv
