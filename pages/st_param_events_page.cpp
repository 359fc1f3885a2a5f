/*
 * Moves sixteen event rows between the profile's tables and the dialog. A load unpacks the profile
 * into a view and fills the controls; a save unpacks the profile again, overlays what the controls
 * hold and packs it back. Event names travel apart from the profile, through a names record. The
 * page also keeps its own copies of the parameter list and the names under one mutex, because the
 * row button hands a parameter's type, argument and name to a modal editor. That button therefore
 * shows what the last load and the last names update left behind.
 */
#include "pages/st_param_events_page.h"

#include <cstdint>
#include <string>
#include <vector>

#include "common/format_std_string.h"
#include "pages/kept_code_combo.h"
#include "pages/page_helpers.h"
#include "pages/st_kept_values.h"
#include "pages/st_param_edit.h"
#include "platform/codepage.h"
#include "platform/combo.h"
#include "resources/st_event_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

// The index here is the condition code stored in the profile, so the order is fixed: 0 is ">=", 1
// is "<", 2 is "=".
constexpr const char* kConditions[] = {">=", "<", "="};

}  // namespace

CQVSTTab_ParamEvents::CQVSTTab_ParamEvents(HWND parent) : CQvPage(kDialogId, parent) {
  for (int row = 0; row < kStEventRows; ++row) {
    const StParamEventRowIds& ids = kStParamEventRowIds[row];
    for (int combo : {ids.param, ids.condition}) OnCommand(combo, CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    for (int edit : {ids.value, ids.hysteresis, ids.name})
      OnCommand(edit, EN_CHANGE, [this] { NotifyProfileChanged(); });
    // row is captured by value, since the handler runs long after the loop variable is gone.
    OnClicked(ids.button, [this, row] { EditParam(row); });
  }
}

BOOL CQVSTTab_ParamEvents::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  std::vector<std::string> params;
  // Placeholders until RefreshParamNames supplies names. The label counts from 1 and the stored
  // code from 0, so code 0 shows as number 1.
  for (int i = 1; i <= kStParamCount; ++i) params.push_back(FormatStdString("Параметр %i", i));
  const std::vector<std::string> conditions(std::begin(kConditions), std::end(kConditions));
  for (const StParamEventRowIds& ids : kStParamEventRowIds) {
    ComboAppendItems(self, {ids.param}, params);
    ComboSetCurSel(self, ids.param, 0);
    ComboAppendItems(self, {ids.condition}, conditions);
    ComboSetCurSel(self, ids.condition, 0);
  }
  return TRUE;
}

bool CQVSTTab_ParamEvents::LoadFromProfile(const QVDRV_Profile_t& profile) {
  StParamEventsView view;
  ProfileToParamEvents(view, profile);
  {
    // The lock covers the copy alone; the controls are filled after its release, so no window call
    // runs with the mutex held.
    std::lock_guard lock(copiesMutex_);
    ProfileToParamList(params_, profile);
  }
  const HWND self = GetSafeHwnd();
  for (int row = 0; row < kStEventRows; ++row) {
    const StParamEventRowIds& ids = kStParamEventRowIds[row];
    // A code past the last item leaves the combo without a selection, and that empty state is what
    // later tells SaveToProfile to keep the stored code.
    ComboSetCurSel(self, ids.param, view.Params[row]);
    SetDlgItemText(ids.value, FormatStdString("%i", static_cast<int>(view.Values[row])));
    ComboSetCurSel(self, ids.condition, view.Conditions[row]);
    SetDlgItemText(ids.hysteresis, FormatStdString("%i", static_cast<int>(view.Hysteresis[row])));
  }
  return true;
}

bool CQVSTTab_ParamEvents::SaveToProfile(QVDRV_Profile_t& profile) {
  // Parameters above 31 and condition 3 have no item: they stay.
  StParamEventsView view;
  // Starts from the stored rows, so that KeptCode has a code to fall back on when a combo has no
  // selection.
  ProfileToParamEvents(view, profile);
  const HWND self = GetSafeHwnd();
  for (int row = 0; row < kStEventRows; ++row) {
    const StParamEventRowIds& ids = kStParamEventRowIds[row];
    long long value = 0, hysteresis = 0;
    // A refusal returns before ParamEventsToProfile, so the profile stays untouched even if
    // earlier rows are already in the view.
    if (!TypedNumberIn(GetDlgItemText(ids.value), INT32_MIN, INT32_MAX, value)) return Refuse(ids.value);
    // The field is one byte: 255 is taken, while 256 would become 0 in the cast below and is
    // refused here.
    if (!TypedNumberIn(GetDlgItemText(ids.hysteresis), 0, UINT8_MAX, hysteresis)) return Refuse(ids.hysteresis);
    view.Params[row] = static_cast<uint8_t>(KeptCode(self, ids.param, view.Params[row]));
    view.Values[row] = static_cast<int32_t>(value);
    view.Conditions[row] = static_cast<uint8_t>(KeptCode(self, ids.condition, view.Conditions[row]));
    view.Hysteresis[row] = static_cast<uint8_t>(hysteresis);
  }
  ParamEventsToProfile(view, profile);
  return true;
}

void CQVSTTab_ParamEvents::LoadStNames(const StNamesRecord& names) {
  {
    std::lock_guard lock(copiesMutex_);
    names_ = names;
  }
  for (int i = 0; i < kStEventRows; ++i) SetDlgItemText(kStParamEventRowIds[i].name, names.GetParamEventCustomName(i));
}

void CQVSTTab_ParamEvents::SaveStNames(StNamesRecord& names) {
  for (int i = 0; i < kStEventRows; ++i) names.SetParamEventName(i, GetDlgItemText(kStParamEventRowIds[i].name));
}

void CQVSTTab_ParamEvents::RefreshParamNames(const StNamesRecord& names) {
  {
    std::lock_guard lock(copiesMutex_);
    names_ = names;
  }
  std::vector<std::string> items;
  for (int i = 0; i < kStParamCount; ++i) items.push_back(names.GetParamName(i));
  const HWND self = GetSafeHwnd();
  for (const StParamEventRowIds& ids : kStParamEventRowIds) {
    // Replacing the items drops the selection, so the index is read first and set again
    // afterwards. An index of -1, from a code without an item, goes back as -1 and the code still
    // survives a later save.
    const int selected = ComboGetCurSel(self, ids.param);
    ComboSetItems(self, ids.param, items);
    ComboSetCurSel(self, ids.param, selected);
  }
}

void CQVSTTab_ParamEvents::EditParam(int row) {
  const HWND self = GetSafeHwnd();
  const int id = kStParamEventRowIds[row].param;
  const int p = ComboGetCurSel(self, id);
  // An empty combo gives -1, which must not reach the arrays below.
  if (p < 0 || p >= kStParamCount) return;
  int type;
  std::string argument, name;
  {
    // Takes everything the editor needs in one go. Holding the mutex across DoModal would block a
    // load or names update on another thread for as long as the dialog is open.
    std::lock_guard lock(copiesMutex_);
    type = params_.Types[p];
    argument = Cp1251ToUtf8(params_.Texts[p]);
    name = names_.GetParamCustomName(p);
  }
  CQVSTTab_ParamEdit editor(type, argument, name, self);
  if (editor.DoModal() != IDOK) return;
  {
    std::lock_guard lock(copiesMutex_);
    names_.SetParamName(p, editor.Name());
  }
  // A combo item's text cannot be changed in place, so the item is deleted and inserted again at
  // the same index, which leaves the codes of the later items as they were. Deleting the selected
  // item clears the selection, hence the last call.
  ComboDeleteString(self, id, p);
  ComboInsertString(self, id, p, editor.Name());
  ComboSetCurSel(self, id, p);
}

}  // namespace qv
