/*
 * Moves the input settings between the profile and the combos by way of unpacked records. Load
 * copies the record fields into arrays indexed by input and selects the matching items. Save
 * starts from the stored records, replaces the fields shown here, packs them into a copy of the
 * profile and takes back four words of it. Changes made by the user are reported to the notify
 * window, and the function combo of an input also decides whether its period and smoothing can be
 * edited.
 */
#include "pages/st_inputs_page.h"

#include "engine/profile_flags.h"
#include "engine/profile_input_cfg.h"
#include "pages/input_records.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "pages/st_kept_values.h"
#include "platform/appearance.h"
#include "platform/gui_thread.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/st_inputs_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::st_inputs_page;

namespace {

// Averaging combos list 3 s first; the field holds 3 minus the item.
int AveragingItem(unsigned stored) { return 3 - static_cast<int>(stored); }
// Undoes AveragingItem within the two bits of the field: a stored 1 shows as item 2, and item 2 is
// stored as 1 again.
uint8_t AveragingField(int item) { return LowBits(3 - item, 2); }

}  // namespace

CQVSTTab6_InConfig::CQVSTTab6_InConfig(HWND parent) : CQvPage(kDialogId, parent) {
  // Enough for combos that nothing else on the page depends on. A state change must also be
  // announced with its input number, and a function change alters which combos are greyed.
  const auto notify = [this] { NotifyProfileChanged(); };
  for (int input = 0; input < 8; ++input) {
    // The input number is captured by value, since the loop variable is gone by the time the
    // handler runs.
    OnCommand(kStateCombo[input], CBN_SELCHANGE, [this, input] { OnStateChanged(input); });
    OnCommand(kFunctionCombo[input], CBN_SELCHANGE, [this] { OnRuleControlChanged(); });
    OnCommand(kPeriodCombo[input], CBN_SELCHANGE, notify);
    OnCommand(kSmoothingCombo[input], CBN_SELCHANGE, notify);
  }
  for (int combo : kAveragingCombo) OnCommand(combo, CBN_SELCHANGE, notify);
}

BOOL CQVSTTab6_InConfig::OnInitDialog() {
  CQvPage::OnInitDialog();
  SetDlgItemTextColor(GetSafeHwnd(), kAn1Notice, kWarningColor);
  return TRUE;
}

// These three boxes are filled by the load but not read by SaveToProfile, so their flags keep the
// stored values.
CarriedControls CQVSTTab6_InConfig::CarriedFields() const {
  CarriedControls c;
  AddControls(c, {kUssCheck}, QV_FLAG_FIELD(Uss));
  AddControls(c, {kAlarmCheck}, QV_FLAG_FIELD(GuardMode));
  AddControls(c, {kLoudAlarmCheck}, QV_FLAG_FIELD(LoudGuard));
  return c;
}

bool CQVSTTab6_InConfig::LoadFromProfile(const QVDRV_Profile_t& profile) {
  // Named, not bound: the load's lambda reads the flags.
  const InputRecords records = InputRecordsOf(profile);
  const QVDRV_InputCfg_t& cfg = records.cfg;
  const QVDRV_Flags_t& flags = records.flags;
  const unsigned states[8] = {flags.StIn1Mode, flags.StIn2Mode, flags.StIn3Mode, flags.StIn4Mode,
                              flags.StIn5Mode, flags.StIn6Mode, flags.StIn7Mode, flags.StIn8Mode};
  const unsigned functions[8] = {cfg.StIn1Counter, cfg.StIn2Counter, cfg.StIn3Counter, cfg.StIn4Counter,
                                 cfg.StIn5Counter, cfg.StIn6Counter, cfg.StIn7Counter, cfg.StIn8Counter};
  const unsigned periods[8] = {cfg.StIn1Period, cfg.StIn2Period, cfg.StIn3Period, cfg.StIn4Period,
                               cfg.StIn5Period, cfg.StIn6Period, cfg.StIn7Period, cfg.StIn8Period};
  const unsigned smoothings[8] = {cfg.StIn1Smoothing, cfg.StIn2Smoothing, cfg.StIn3Smoothing, cfg.StIn4Smoothing,
                                  cfg.StIn5Smoothing, cfg.StIn6Smoothing, cfg.StIn7Smoothing, cfg.StIn8Smoothing};
  const unsigned averages[3] = {cfg.StAn1Average, cfg.StAn2Average, cfg.StAn3Average};
  // The lambda touches controls, so it belongs on the GUI thread, while a load may be called from
  // another one. It captures locals by reference and therefore has to finish before this function
  // returns; the result passed on here depends on that.
  return RunOnGuiThread([&] {
    const HWND self = GetSafeHwnd();
    for (int input = 0; input < 8; ++input) {
      // State codes 2 and 3 have no item: the combo stays empty.
      if (states[input] < 2)
        Select(self, kStateCombo[input], static_cast<int>(states[input]));
      else
        ClearComboSelection(self, kStateCombo[input]);
      Select(self, kFunctionCombo[input], static_cast<int>(functions[input]));
      Select(self, kPeriodCombo[input], static_cast<int>(periods[input]));
      Select(self, kSmoothingCombo[input], static_cast<int>(smoothings[input]));
    }
    for (int n = 0; n < 3; ++n) Select(self, kAveragingCombo[n], AveragingItem(averages[n]));
    SetChecked(self, kUssCheck, flags.Uss != 0);
    SetChecked(self, kAlarmCheck, flags.GuardMode != 0);
    SetChecked(self, kLoudAlarmCheck, flags.LoudGuard != 0);
    // Must come after the function combos are set, because the greying is worked out from their
    // selections and not from the profile.
    UpdateInputEnabling();
    return true;
  });
}

bool CQVSTTab6_InConfig::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  // These are copies, so the assignments below leave the profile untouched until TakeWords runs.
  auto [cfg, flags] = InputRecordsOf(profile);
  // Read before the fields are overwritten, as KeptCode needs the old codes to fall back on.
  const unsigned storedStates[8] = {flags.StIn1Mode, flags.StIn2Mode, flags.StIn3Mode, flags.StIn4Mode,
                                    flags.StIn5Mode, flags.StIn6Mode, flags.StIn7Mode, flags.StIn8Mode};
  uint8_t state[8], function[8], period[8], smoothing[8], average[3];
  for (int input = 0; input < 8; ++input) {
    // States 2 and 3 have no item: they stay until the user picks one.
    state[input] = LowBits(KeptCode(self, kStateCombo[input], static_cast<int>(storedStates[input])), 2);
    // LowBits cuts each selection to the width of its field: one bit for the function, two for the
    // period and the smoothing. The last two are saved even while greyed, so an input that leaves
    // frequency mode and later returns to it finds its old settings.
    function[input] = LowBits(Selection(self, kFunctionCombo[input]), 1);
    period[input] = LowBits(Selection(self, kPeriodCombo[input]), 2);
    smoothing[input] = LowBits(Selection(self, kSmoothingCombo[input]), 2);
  }
  // The combo order is reversed against the stored value, so item 0 is saved as 3 and item 3 as 0.
  for (int n = 0; n < 3; ++n) average[n] = AveragingField(Selection(self, kAveragingCombo[n]));
  flags.StIn1Mode = state[0];
  flags.StIn2Mode = state[1];
  flags.StIn3Mode = state[2];
  flags.StIn4Mode = state[3];
  flags.StIn5Mode = state[4];
  flags.StIn6Mode = state[5];
  flags.StIn7Mode = state[6];
  flags.StIn8Mode = state[7];
  cfg.StIn1Counter = function[0];
  cfg.StIn2Counter = function[1];
  cfg.StIn3Counter = function[2];
  cfg.StIn4Counter = function[3];
  cfg.StIn5Counter = function[4];
  cfg.StIn6Counter = function[5];
  cfg.StIn7Counter = function[6];
  cfg.StIn8Counter = function[7];
  cfg.StIn1Period = period[0];
  cfg.StIn2Period = period[1];
  cfg.StIn3Period = period[2];
  cfg.StIn4Period = period[3];
  cfg.StIn5Period = period[4];
  cfg.StIn6Period = period[5];
  cfg.StIn7Period = period[6];
  cfg.StIn8Period = period[7];
  cfg.StIn1Smoothing = smoothing[0];
  cfg.StIn2Smoothing = smoothing[1];
  cfg.StIn3Smoothing = smoothing[2];
  cfg.StIn4Smoothing = smoothing[3];
  cfg.StIn5Smoothing = smoothing[4];
  cfg.StIn6Smoothing = smoothing[5];
  cfg.StIn7Smoothing = smoothing[6];
  cfg.StIn8Smoothing = smoothing[7];
  cfg.StAn1Average = average[0];
  cfg.StAn2Average = average[1];
  cfg.StAn3Average = average[2];
  // Only the words the ST layouts carry and this page owns go back.
  QVDRV_Profile_t packed = profile;
  StoreInputRecords(cfg, flags, packed);
  // Bytes 244..255 and 372..375 are taken over. The input words at 236 and 240 are left out and
  // keep what the profile held, whatever the packing did to them in the copy.
  TakeWords(packed, profile, {kInputWordAt[2], kInputWordAt[3], kInputWordAt[4], kFlags372At});
  return true;
}

void CQVSTTab6_InConfig::SetModelOptions(int variantFlagA) { Remember(variantFlagA_, variantFlagA); }

void CQVSTTab6_InConfig::UpdateInputEnabling() {
  // The greyed USS box no longer closes IN1 and IN2: its setting is not kept.
  const HWND self = GetSafeHwnd();
  for (int input = 0; input < 8; ++input) {
    // The combo decides, not the profile, so a function just picked takes effect before it is
    // saved. Greying leaves the selections of the other two combos as they are.
    const bool frequency = Selection(self, kFunctionCombo[input]) == kFrequency;
    EnableControl(self, kPeriodCombo[input], frequency);
    EnableControl(self, kSmoothingCombo[input], frequency);
  }
}

// Runs only for a choice by the user: in Win32 a selection set from code raises no CBN_SELCHANGE,
// so a load does not come through here. The change notice goes first, then the blocking message
// with the input counted from 0; picking item 1 for IN2 sends (1, 1).
void CQVSTTab6_InConfig::OnStateChanged(int input) {
  NotifyProfileChanged();
  if (IsWindow(NotifyWnd))
    SendMessage(NotifyWnd, WM_QV_INPUT_MODE, static_cast<WPARAM>(input), Selection(GetSafeHwnd(), kStateCombo[input]));
}

void CQVSTTab6_InConfig::OnRuleControlChanged() {
  // Greying comes first, so the controls already fit the new function when the notify window
  // reacts.
  UpdateInputEnabling();
  NotifyProfileChanged();
}

void CQVSTTab6_InConfig::ShowVoiceInputNotice(bool show) {
  // Without the note in the dialog this does nothing.
  if (const HWND note = GetDlgItem(kVoiceInputNotice)) ShowWindow(note, show ? SW_SHOW : SW_HIDE);
}

void CQVSTTab6_InConfig::ShowAn1Notice(bool show) {
  if (const HWND note = GetDlgItem(kAn1Notice)) ShowWindow(note, show ? SW_SHOW : SW_HIDE);
}

}  // namespace qv
