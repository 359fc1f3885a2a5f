/*
 * Fills three rows of input controls from a profile's input words and flags, and reads them back
 * on a save. Both directions go through InputRecordsOf and the same StoredInputRows arrays, so
 * rows 0 to 2 mean IN1 to IN3 in each. A save starts from the records of the profile it is given
 * and overwrites the fields the page shows. ApplyEnablingRules works out which controls are open
 * from the variant flags, the alarm and USS boxes and the function combos, so it has to run again
 * after one of those boxes or combos changes.
 */
#include "pages/inputs_page.h"

#include <iterator>

#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "pages/input_records.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "platform/appearance.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/inputs_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::inputs_page;

namespace {

// VariantChanged shows this text while either variant flag is set, because IN3 is greyed then;
// otherwise it shows the IN3 text.
constexpr const char* kVoiceOnIn2 =
    "Вход IN2 используется для исходящего голосового выхода\n(смотри закладку \"Голосвая связь\")";
constexpr const char* kVoiceOnIn3 =
    "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку \"Голосвая связь\")";

// Averaging combos list 3 s first; the field holds 3 minus the item.
int AveragingItem(unsigned stored) { return 3 - static_cast<int>(stored); }
// Inverse of AveragingItem: item 0 gives 3 and item 3 gives 0. No selection (-1) would give 4,
// which does not fit two bits, so the save tests for a selection before calling this.
uint8_t AveragingField(int item) { return LowBits(3 - item, 2); }

// The stored codes of the three rows, as the load shows them and the save
// keeps what a control does not change.
struct StoredInputRows {
  // Indexed by row; averages pairs AN1..AN3 with rows 0..2.
  unsigned modes[3], inverts[3], counters[3], periods[3], smoothings[3], averages[3];
};

// The braces are matched to the members by position, so their order must follow the declaration;
// two swapped groups would still compile.
StoredInputRows StoredInputRowsOf(const QVDRV_InputCfg_t& cfg, const QVDRV_Flags_t& flags) {
  return {{flags.In1Mode, flags.In2Mode, flags.In3Mode},          {flags.In1Invert, flags.In2Invert, flags.In3Invert},
          {cfg.In1Counter, cfg.In2Counter, cfg.In3Counter},       {cfg.In1Period, cfg.In2Period, cfg.In3Period},
          {cfg.In1Smoothing, cfg.In2Smoothing, cfg.In3Smoothing}, {cfg.An1Average, cfg.An2Average, cfg.An3Average}};
}

}  // namespace

// Controls that decide whether others are open go to OnRuleControlChanged; the state combos also
// tell the main dialog; the rest just report a change.
CQV3Tab6_InConfig::CQV3Tab6_InConfig(HWND parent) : CVariantPage(kDialogId, parent) {
  for (int row = 0; row < 3; ++row) {
    OnCommand(kStateCombo[row], CBN_SELCHANGE, [this, row] { OnStateChanged(row); });
    OnCommand(kFunctionCombo[row], CBN_SELCHANGE, [this] { OnRuleControlChanged(); });
    OnCommand(kPeriodCombo[row], CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(kSmoothingCombo[row], CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    OnCommand(kAveragingCombo[row], CBN_SELCHANGE, [this] { NotifyProfileChanged(); });
    OnClicked(kInvertCheck[row], [this] { NotifyProfileChanged(); });
  }
  for (int check : {kUssCheck, kAlarmCheck, kLoudAlarmCheck}) OnClicked(check, [this] { OnRuleControlChanged(); });
}

BOOL CQV3Tab6_InConfig::OnInitDialog() {
  CQvPage::OnInitDialog();
  SetDlgItemTextColor(GetSafeHwnd(), kAn1Notice, kWarningColor);
  return TRUE;
}

bool CQV3Tab6_InConfig::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  const auto [cfg, flags] = InputRecordsOf(profile);
  const StoredInputRows stored = StoredInputRowsOf(cfg, flags);
  for (int row = 0; row < 3; ++row) {
    Select(self, kStateCombo[row], static_cast<int>(stored.modes[row]));
    SetChecked(self, kInvertCheck[row], stored.inverts[row] != 0);
    Select(self, kFunctionCombo[row], static_cast<int>(stored.counters[row]));
    Select(self, kPeriodCombo[row], static_cast<int>(stored.periods[row]));
    Select(self, kSmoothingCombo[row], static_cast<int>(stored.smoothings[row]));
    Select(self, kAveragingCombo[row], AveragingItem(stored.averages[row]));
  }
  SetChecked(self, kUssCheck, flags.Uss != 0);
  SetChecked(self, kAlarmCheck, flags.GuardMode != 0);
  SetChecked(self, kLoudAlarmCheck, flags.LoudGuard != 0);
  // Runs last because the rules read the boxes and function combos filled above.
  ApplyEnablingRules(false);
  return true;
}

bool CQV3Tab6_InConfig::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  auto [cfg, flags] = InputRecordsOf(profile);
  const StoredInputRows stored = StoredInputRowsOf(cfg, flags);
  // KeptCode returns the item index as the code, which suits combos whose items are listed in code
  // order.
  const auto kept = [&](int id, unsigned code) {
    return static_cast<uint8_t>(KeptCode(self, id, static_cast<int>(code)));
  };
  const auto state = [&](int row) { return kept(kStateCombo[row], stored.modes[row]); };
  const auto invert = [&](int row) { return IsChecked(self, kInvertCheck[row]) ? 1 : 0; };
  const auto function = [&](int row) { return kept(kFunctionCombo[row], stored.counters[row]); };
  const auto period = [&](int row) { return kept(kPeriodCombo[row], stored.periods[row]); };
  const auto smoothing = [&](int row) { return kept(kSmoothingCombo[row], stored.smoothings[row]); };
  // Cannot use kept, because averaging items run opposite to the stored values: a stored 1 shows
  // as item 2, and kept would write back 2.
  const auto average = [&](int row) {
    const int item = Selection(self, kAveragingCombo[row]);
    return item >= 0 ? AveragingField(item) : static_cast<uint8_t>(stored.averages[row]);
  };

  // Greyed controls are read like the others: greying stops the user, not the save.
  flags.In1Mode = state(0);
  flags.In2Mode = state(1);
  flags.In3Mode = state(2);
  flags.In1Invert = invert(0);
  flags.In2Invert = invert(1);
  flags.In3Invert = invert(2);
  cfg.In1Counter = function(0);
  cfg.In2Counter = function(1);
  cfg.In3Counter = function(2);
  cfg.In1Period = period(0);
  cfg.In2Period = period(1);
  cfg.In3Period = period(2);
  cfg.In1Smoothing = smoothing(0);
  cfg.In2Smoothing = smoothing(1);
  cfg.In3Smoothing = smoothing(2);
  cfg.An1Average = average(0);
  cfg.An2Average = average(1);
  cfg.An3Average = average(2);
  flags.Uss = IsChecked(self, kUssCheck) ? 1 : 0;
  flags.GuardMode = IsChecked(self, kAlarmCheck) ? 1 : 0;
  flags.LoudGuard = IsChecked(self, kLoudAlarmCheck) ? 1 : 0;
  StoreInputRecords(cfg, flags, profile);
  return true;
}

// Works from the two stored flags, so it does not matter which of them changed.
void CQV3Tab6_InConfig::VariantChanged(bool, bool) {
  const HWND self = GetSafeHwnd();
  const bool a = variantFlagA_ != 0;
  const bool b = variantFlagB_ != 0;
  for (int id : {kStateCombo[2], kFunctionCombo[2], kPeriodCombo[2], kAveragingCombo[1], kAveragingCombo[2], kAn1Notice,
                 kAlarmCheck, kLoudAlarmCheck})
    EnableControl(self, id, !a && !b);
  EnableControl(self, kAveragingCombo[0], !a);
  // ApplyEnablingRules does not touch the IN3 inversion box, so its state is decided here, by flag
  // b alone.
  EnableControl(self, kInvertCheck[2], !b);
  SetDlgItemText(kVoiceInputNotice, a || b ? kVoiceOnIn2 : kVoiceOnIn3);
}

// The rules run from the widest to the narrowest: variant flags, alarm mode, USS, then the
// function of each row. A later call overrides an earlier one for the same control, so the order
// matters.
void CQV3Tab6_InConfig::ApplyEnablingRules(bool chooseForUss) {
  const HWND self = GetSafeHwnd();
  const bool a = variantFlagA_ != 0;
  const bool noIn3 = a || variantFlagB_ != 0;  // IN3 is greyed by either flag
  for (int id : {kStateCombo[2], kFunctionCombo[2], kPeriodCombo[2], kAveragingCombo[1], kAveragingCombo[2], kAn1Notice,
                 kAlarmCheck, kLoudAlarmCheck})
    EnableControl(self, id, !noIn3);
  EnableControl(self, kAveragingCombo[0], !a);
  // Alarm mode greys state, function, period and smoothing of all three rows together with the USS
  // box. Returning here keeps the rules below from opening them again.
  if (IsChecked(self, kAlarmCheck)) {
    for (int row = 0; row < 3; ++row)
      for (int id : {kStateCombo[row], kFunctionCombo[row], kPeriodCombo[row], kSmoothingCombo[row]})
        EnableControl(self, id, false);
    EnableControl(self, kUssCheck, false);
    EnableControl(self, kLoudAlarmCheck, !noIn3);
    return;
  }
  EnableControl(self, kUssCheck, true);
  EnableControl(self, kStateCombo[0], true);
  EnableControl(self, kStateCombo[1], true);
  const bool uss = IsChecked(self, kUssCheck);
  // USS concerns IN1 and IN2 only. The pulse counter is chosen before the next loop reads the
  // function combos, so a click on USS also closes period and smoothing of both rows in the same
  // pass.
  for (int row = 0; row < 2; ++row) {
    if (uss && chooseForUss) Select(self, kFunctionCombo[row], kPulseCounter);
    EnableControl(self, kFunctionCombo[row], !uss);
  }
  // Period and smoothing are of use just for the frequency function; a combo without a selection
  // counts as not frequency. For IN3 (row 2) the variant flags must allow it too.
  for (int row = 0; row < 3; ++row) {
    const bool frequency = Selection(self, kFunctionCombo[row]) == kFrequency;
    EnableControl(self, kPeriodCombo[row], frequency && !(row == 2 && noIn3));
    EnableControl(self, kSmoothingCombo[row], frequency && !(row == 2 && a));
  }
  EnableControl(self, kLoudAlarmCheck, false);
  EnableControl(self, kStateCombo[2], !noIn3);
  EnableControl(self, kFunctionCombo[2], !noIn3);
}

CarriedControls CQV3Tab6_InConfig::CarriedFields() const {
  CarriedControls c;
  // One line per kind of control, one column per row. The lines must stand in the same order as
  // the controls array below, since both are indexed by k.
  const FieldMark fields[][3] = {
      {QV_FLAG_FIELD(In1Mode), QV_FLAG_FIELD(In2Mode), QV_FLAG_FIELD(In3Mode)},
      {QV_FLAG_FIELD(In1Invert), QV_FLAG_FIELD(In2Invert), QV_FLAG_FIELD(In3Invert)},
      {QV_INPUT_FIELD(In1Counter), QV_INPUT_FIELD(In2Counter), QV_INPUT_FIELD(In3Counter)},
      {QV_INPUT_FIELD(In1Period), QV_INPUT_FIELD(In2Period), QV_INPUT_FIELD(In3Period)},
      {QV_INPUT_FIELD(In1Smoothing), QV_INPUT_FIELD(In2Smoothing), QV_INPUT_FIELD(In3Smoothing)},
      {QV_INPUT_FIELD(An1Average), QV_INPUT_FIELD(An2Average), QV_INPUT_FIELD(An3Average)},
  };
  const int* controls[] = {kStateCombo, kInvertCheck, kFunctionCombo, kPeriodCombo, kSmoothingCombo, kAveragingCombo};
  for (size_t k = 0; k < std::size(controls); ++k)
    for (int row = 0; row < 3; ++row) AddControls(c, {controls[k][row]}, fields[k][row]);
  AddControls(c, {kUssCheck}, QV_FLAG_FIELD(Uss));
  AddControls(c, {kAlarmCheck}, QV_FLAG_FIELD(GuardMode));
  AddControls(c, {kLoudAlarmCheck}, QV_FLAG_FIELD(LoudGuard));
  return c;
}

// The item is sent as it stands, so a combo without a selection sends -1. SendMessage returns
// after the receiver has handled the message, and the IsWindow test skips it when there is no
// receiver.
void CQV3Tab6_InConfig::OnStateChanged(int row) {
  NotifyProfileChanged();
  if (IsWindow(NotifyWnd))
    SendMessage(NotifyWnd, WM_QV_INPUT_MODE, static_cast<WPARAM>(row), Selection(GetSafeHwnd(), kStateCombo[row]));
}

// The rules go first, so that a pulse counter chosen by the USS box is already in the combos when
// the change is announced.
void CQV3Tab6_InConfig::OnRuleControlChanged() {
  ApplyEnablingRules(true);
  NotifyProfileChanged();
}

// Changes visibility only; the text was set by VariantChanged. Without the control, for instance
// before the window is created, the call does nothing.
void CQV3Tab6_InConfig::ShowVoiceInputNotice(bool show) {
  if (const HWND note = GetDlgItem(kVoiceInputNotice)) ShowWindow(note, show ? SW_SHOW : SW_HIDE);
}

void CQV3Tab6_InConfig::ShowAn1Notice(bool show) {
  if (const HWND note = GetDlgItem(kAn1Notice)) ShowWindow(note, show ? SW_SHOW : SW_HIDE);
}

}  // namespace qv
