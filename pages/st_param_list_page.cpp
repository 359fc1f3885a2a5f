#include "pages/st_param_list_page.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/profile_st_tables.h"
#include "pages/st_param_kinds.h"
#include "platform/codepage.h"
#include "platform/combo.h"
#include "resources/st_rule_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

CQVSTTab_ParamList::CQVSTTab_ParamList(HWND parent) : CQvPage(kDialogId, parent) {
  for (const StParamRowIds& ids : kStParamRowIds) {
    OnCommand(ids.type, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(ids.argument, EN_CHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(ids.name, EN_CHANGE, [this] { NotifyProfileChanged(); });
  }
}

BOOL CQVSTTab_ParamList::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  for (const StParamRowIds& ids : kStParamRowIds) {
    for (const char* kind : kStParamKindNames) ComboAddString(self, ids.type, kind);
    ComboSetCurSel(self, ids.type, 0);
  }
  return TRUE;
}

bool CQVSTTab_ParamList::LoadFromProfile(const QVDRV_Profile_t& profile) {
  StParamListView view;
  ProfileToParamList(view, profile);
  const HWND self = GetSafeHwnd();
  for (int i = 0; i < kStParamRows; ++i) {
    ComboSetCurSel(self, kStParamRowIds[i].type, view.Types[i]);
    SetDlgItemText(kStParamRowIds[i].argument, Cp1251ToUtf8(view.Texts[i]));
  }
  return true;
}

bool CQVSTTab_ParamList::SaveToProfile(QVDRV_Profile_t& profile) {
  StParamListView view{};
  const HWND self = GetSafeHwnd();
  for (int i = 0; i < kStParamRows; ++i) {
    view.Types[i] = static_cast<uint8_t>(ComboGetCurSel(self, kStParamRowIds[i].type));
    // The first 31 characters, one byte each in the controller's code page.
    const std::string text = Utf8ToCp1251(GetDlgItemText(kStParamRowIds[i].argument));
    const size_t length = std::min(text.size(), kStParamTextRoom - 1);
    std::memcpy(view.Texts[i], text.data(), length);
    view.Texts[i][length] = 0;
  }
  ParamListToProfile(view, profile);
  return true;
}

void CQVSTTab_ParamList::LoadStNames(const StNamesRecord& names) {
  for (int i = 0; i < kStParamRows; ++i) SetDlgItemText(kStParamRowIds[i].name, names.GetParamCustomName(i));
}

void CQVSTTab_ParamList::SaveStNames(StNamesRecord& names) {
  for (int i = 0; i < kStParamRows; ++i) names.SetParamName(i, GetDlgItemText(kStParamRowIds[i].name));
}

}  // namespace qv
