/*
 * Moves a table of rules between the profile and the dialog through an unpacked view. A combo's
 * item index is the stored code, so the lists built in OnInitDialog and rebuilt in
 * RefreshEventNames must keep one order. The connectors are texts whose label is their only state:
 * a load writes it, a click flips it and a save reads it. A save starts from the rules already in
 * the profile, overlays the controls and packs the view once all rows have passed.
 */
#include "pages/st_rule_list_page.h"

#include <string>
#include <vector>

#include "common/debug_trace.h"
#include "common/format_std_string.h"
#include "engine/profile_st_tables.h"
#include "pages/kept_code_combo.h"
#include "pages/page_helpers.h"
#include "pages/st_kept_values.h"
#include "platform/combo.h"
#include "resources/st_rule_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

// Showing and comparing must use these same constants, since OnConnectorClicked and SaveToProfile
// recognise AND by its exact text and take anything else as OR.
constexpr const char* kOr = "ИЛИ";
constexpr const char* kAnd = "И";
constexpr int kOutputs = 8;
// Counts the outputs too: the first kOutputs of these codes are outputs.
constexpr int kActions = 32;
constexpr int kEventsPerKind = 16;

}  // namespace

CQVSTTab_FSMList::CQVSTTab_FSMList(HWND parent) : CQvPage(kDialogId, parent) {
  const auto notify = [this] { NotifyProfileChanged(); };
  for (int row = 0; row < kStRuleRows; ++row) {
    const StRuleRowIds& ids = kStRuleRowIds[row];
    // k and row are passed on counted from 1, and OnConnectorClicked subtracts the 1 again before
    // indexing.
    for (int k = 0; k < 3; ++k)
      OnCommand(ids.connectors[k], STN_CLICKED, [this, k, row] { OnConnectorClicked(k + 1, row + 1); });
    OnCommand(ids.action, CBN_SELCHANGE, notify);
    for (int id : ids.events) OnCommand(id, CBN_SELCHANGE, notify);
    for (int id : {ids.shortArg, ids.longArg}) OnCommand(id, EN_CHANGE, notify);
  }
}

BOOL CQVSTTab_FSMList::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  std::vector<std::string> actions;
  // The numbering runs on across both labels: code 7 shows as output 8 and code 8 as action 9, not
  // as action 1.
  for (int i = 1; i <= kActions; ++i) actions.push_back(FormatStdString(i <= kOutputs ? "Выход %i" : "Действие %i", i));
  // Code 0 is no event, 1..16 are the time events and 17..32 the parameter events, so code 17
  // shows the first of the latter.
  std::vector<std::string> events{"---"};
  for (int i = 1; i <= kEventsPerKind; ++i) events.push_back(FormatStdString("Время %i", i));
  for (int i = 1; i <= kEventsPerKind; ++i) events.push_back(FormatStdString("Величина %i", i));
  for (const StRuleRowIds& ids : kStRuleRowIds) {
    ComboAppendItems(self, {ids.action}, actions);
    ComboSetCurSel(self, ids.action, 0);
    for (int id : ids.events) {
      ComboAppendItems(self, {id}, events);
      ComboSetCurSel(self, id, 0);
    }
    // Gives every connector a label before the first load; a blank one would be saved as OR.
    for (int id : ids.connectors) SetDlgItemText(id, kAnd);
  }
  return TRUE;
}

bool CQVSTTab_FSMList::LoadFromProfile(const QVDRV_Profile_t& profile) {
  StFsmListView view;
  ProfileToFsmList(view, profile);
  const HWND self = GetSafeHwnd();
  for (int row = 0; row < kStRuleRows; ++row) {
    const StRuleRowIds& ids = kStRuleRowIds[row];
    ComboSetCurSel(self, ids.action, view.Actions[row]);
    SetDlgItemText(ids.shortArg, FormatStdString("%i", static_cast<int>(view.ShortArgs[row])));
    SetDlgItemText(ids.longArg, FormatStdString("%u", static_cast<unsigned>(view.LongArgs[row])));
    // The view is indexed by slot first and row second: Events[2][5] is the third reference of the
    // sixth rule.
    for (int k = 0; k < 4; ++k) ComboSetCurSel(self, ids.events[k], view.Events[k][row]);
    for (int k = 0; k < 3; ++k) SetDlgItemText(ids.connectors[k], view.Connectors[k][row] ? kOr : kAnd);
  }
  return true;
}

bool CQVSTTab_FSMList::SaveToProfile(QVDRV_Profile_t& profile) {
  // Codes that no item shows (actions above 31, references above 32) stay.
  StFsmListView view;
  ProfileToFsmList(view, profile);
  const HWND self = GetSafeHwnd();
  // field goes in as the stored code and comes out as the code to save, so the view must be filled
  // from the profile before this is used.
  const auto selection = [&](int id, uint8_t& field) { field = static_cast<uint8_t>(KeptCode(self, id, field)); };
  for (int row = 0; row < kStRuleRows; ++row) {
    const StRuleRowIds& ids = kStRuleRowIds[row];
    long long shortArg = 0, longArg = 0;
    // Both arguments are tested before any field of the row is set, and the profile is written
    // after the loop, so a refusal in the last row discards the rows already read.
    if (!TypedNumberIn(GetDlgItemText(ids.shortArg), 0, UINT16_MAX, shortArg)) return Refuse(ids.shortArg);
    // Shown unsigned as stored, so only 0..4294967295 fits.
    if (!TypedNumberIn(GetDlgItemText(ids.longArg), 0, UINT32_MAX, longArg)) return Refuse(ids.longArg);
    selection(ids.action, view.Actions[row]);
    view.ShortArgs[row] = static_cast<uint16_t>(shortArg);
    view.LongArgs[row] = static_cast<uint32_t>(longArg);
    for (int k = 0; k < 4; ++k) selection(ids.events[k], view.Events[k][row]);
    for (int k = 0; k < 3; ++k) view.Connectors[k][row] = GetDlgItemText(ids.connectors[k]) != kAnd ? 1 : 0;
  }
  FsmListToProfile(view, profile);
  return true;
}

void CQVSTTab_FSMList::OnConnectorClicked(int connector, int row) {
  DebugTrace("%i %i", connector, row);
  // Both numbers count from 1: connector 3 of row 16 is element 2 of element 15.
  const int id = kStRuleRowIds[row - 1].connectors[connector - 1];
  SetDlgItemText(id, GetDlgItemText(id) == kAnd ? kOr : kAnd);
  NotifyProfileChanged();
}

void CQVSTTab_FSMList::RefreshEventNames(const StNamesRecord& names) {
  // Keeps the layout of OnInitDialog, the empty item first, then time events, then parameter
  // events. Names may change but positions may not, or the selections restored below would point
  // to other events.
  std::vector<std::string> items = {"---"};
  for (int i = 0; i < kEventsPerKind; ++i) items.push_back(names.GetTimeEventName(i));
  for (int i = 0; i < kEventsPerKind; ++i) items.push_back(names.GetParamEventName(i));
  const HWND self = GetSafeHwnd();
  for (const StRuleRowIds& ids : kStRuleRowIds) {
    for (int id : ids.events) {
      // Read before the items are replaced, which drops the selection. A combo left empty for a
      // code without an item gives -1 and is left empty again, so SaveToProfile still keeps that
      // code.
      const int selected = ComboGetCurSel(self, id);
      ComboSetItems(self, id, items);
      ComboSetCurSel(self, id, selected);
    }
  }
}

}  // namespace qv
