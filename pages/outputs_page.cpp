/*
 * Edits the flag fields that hold the output functions and the switching conditions. Rows 0..2 are
 * IN1..IN3 and rows 3..5 are AN1..AN3, an order shared by the six-entry arrays and control tables.
 * Loading unpacks the flags, fills the controls and keeps each AN level with its displayed text in
 * levels_, guarded by loadedLock_. Saving compares the edits with those texts, gathers the values
 * in local arrays, and writes the profile only when nothing was refused. ApplyRowRules keeps each
 * row's visible and enabled fields in step with its condition and with variant flag b.
 */
#include "pages/outputs_page.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/profile_flags.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "platform/gui_thread.h"
#include "resources/outputs_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::outputs_page;

namespace {

constexpr double kSingle102_4 = 102.4000015258789;  // 102.4 in single precision

}  // namespace

// Built on the first call and then shared by reference. A name's position is the code that gets
// stored, so inserting or reordering names would change the meaning of saved profiles.
const CCheckedVector<std::string>& OutputFunctionNames() {
  static const CCheckedVector<std::string> names = [] {
    CCheckedVector<std::string> list;
    for (const char* name :
         {"(00) Изменяемый пользователем", "(01) Охрана (Сирена)", "(02) Охрана (Индикация)",
          "(03) Охрана (Блокировка)", "(04) Коммутатор RS232 (1)", "(05) Коммутатор RS232 (0)", "(06) Входящий звонок",
          "(07) Функция входов", "(08) Всегда замкнуто", "(09) Всегда разомкнуто", "(10) Питание камеры"})
      list.Add(name);
    return list;
  }();
  return names;
}

std::string LevelToVoltText(uint8_t level) {
  char text[32];
  // One level is just under 0.01 V, so about ten neighbouring levels share one text: level 100 is
  // 0.985 V and shows "1.0", level 255 shows "2.5".
  std::snprintf(text, sizeof text, "%.01f", level * 0.009765625 * 121 / 120);
  return text;
}

bool VoltTextToLevel(const std::string& text, uint8_t& level) {
  // Truncates rather than rounds: "1.0" gives 101.55 and so level 101, "2.5" gives 253, and "2.6"
  // gives 264, which is refused. Text that does not start with a number counts as 0, as atof
  // defines it.
  const double stored = std::trunc(std::atof(text.c_str()) * kSingle102_4 * 120 / 121);
  // Written as a negated range test so that NaN, for which both comparisons are false, is refused
  // before the cast.
  if (!(stored >= 0 && stored <= 255)) return false;
  level = static_cast<uint8_t>(stored);
  return true;
}

CQV3Tab8InCondition::CQV3Tab8InCondition(HWND parent) : CVariantPage(kDialogId, parent) {
  const auto notify = [this] { NotifyProfileChanged(); };
  for (int row = 0; row < 6; ++row) {
    // A condition also decides which fields its row shows, so it needs its own handler; the other
    // controls only report the change.
    OnCommand(kConditionCombo[row], CBN_SELCHANGE, [this] { OnConditionChanged(); });
    OnCommand(kValueEdit[row], EN_CHANGE, notify);
    OnCommand(kOutputCombo[row], CBN_SELCHANGE, notify);
  }
  for (int n = 0; n < 3; ++n) {
    OnCommand(kDiscreteCombo[n], CBN_SELCHANGE, notify);
    OnCommand(kCombineCombo[n], CBN_SELCHANGE, notify);
    OnCommand(kFunctionCombo[n], CBN_SELCHANGE, notify);
  }
}

BOOL CQV3Tab8InCondition::OnInitDialog() {
  CQvPage::OnInitDialog();
  const CCheckedVector<std::string>& names = OutputFunctionNames();
  std::vector<std::string> items;
  for (int i = 0; i < names.GetCount(); ++i) items.push_back(names.GetAt(i));
  // The items must exist before a load, because Select picks them by index.
  for (int combo : kFunctionCombo) ComboAppendItems(GetSafeHwnd(), {combo}, items);
  return TRUE;
}

bool CQV3Tab8InCondition::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  const unsigned inKind[3] = {flags.In1CondKind, flags.In2CondKind, flags.In3CondKind};
  const int32_t inValue[3] = {flags.InCondValue1, flags.InCondValue2, flags.InCondValue3};
  const unsigned anKind[3] = {flags.An1CondKind, flags.An2CondKind, flags.An3CondKind};
  const uint8_t anLevel[3] = {flags.AnCondLevel1, flags.AnCondLevel2, flags.AnCondLevel3};
  // AN outputs follow the input ones, so output[3 + n] belongs to the same row as anKind[n].
  const unsigned output[6] = {flags.In1CondOut, flags.In2CondOut, flags.In3CondOut,
                              flags.An1CondOut, flags.An2CondOut, flags.An3CondOut};
  const unsigned combine[3] = {flags.Out1Combine, flags.Out2Combine, flags.Out3Combine};
  const unsigned mode[3] = {flags.Out1Mode, flags.Out2Mode, flags.Out3Mode};
  // Both value controls are filled whatever the condition is, so switching the condition reveals a
  // matching value. A stored 7 selects item 1 in the discrete combo and puts "7" in the edit.
  for (int row = 0; row < 3; ++row) {
    Select(self, kConditionCombo[row], static_cast<int>(inKind[row]));
    Select(self, kOutputCombo[row], static_cast<int>(output[row]));
    Select(self, kDiscreteCombo[row], inValue[row] != 0 ? 1 : 0);
    SetDlgItemText(kValueEdit[row], std::to_string(inValue[row]));
  }
  std::array<LoadedValue<uint8_t>, 3> levels;
  for (int n = 0; n < 3; ++n) levels[n] = Loaded(anLevel[n], LevelToVoltText(anLevel[n]));
  {
    // Held for the copy alone. Setting the edits below can send change notices, and a handler that
    // saved from inside one would block on a mutex its own thread still held.
    std::lock_guard<std::mutex> lock(loadedLock_);
    levels_ = levels;
  }
  for (int n = 0; n < 3; ++n) {
    Select(self, kConditionCombo[3 + n], static_cast<int>(anKind[n]));
    // Uses the remembered text itself, so ShowsLoaded recognises an untouched edit when saving.
    SetDlgItemText(kValueEdit[3 + n], levels[n].text);
    Select(self, kOutputCombo[3 + n], static_cast<int>(output[3 + n]));
  }
  for (int n = 0; n < 3; ++n) {
    Select(self, kCombineCombo[n], static_cast<int>(combine[n]));
    Select(self, kFunctionCombo[n], static_cast<int>(mode[n]));  // 11..15: no item, kept
  }
  // Comes last because it reads the condition combos filled above.
  ApplyRowRules();
  return true;
}

bool CQV3Tab8InCondition::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  uint8_t inKind[3] = {flags.In1CondKind, flags.In2CondKind, flags.In3CondKind};
  uint8_t anKind[3] = {flags.An1CondKind, flags.An2CondKind, flags.An3CondKind};
  uint8_t output[6] = {flags.In1CondOut, flags.In2CondOut, flags.In3CondOut,
                       flags.An1CondOut, flags.An2CondOut, flags.An3CondOut};
  uint8_t anLevel[3];
  int32_t inValue[3] = {flags.InCondValue1, flags.InCondValue2, flags.InCondValue3};
  // The loop overwrites inKind, while the discrete case still needs to know the kind as it was
  // stored.
  const uint8_t storedKind[3] = {inKind[0], inKind[1], inKind[2]};
  // A combo without a selection yields the stored code, so a code the list cannot show survives a
  // save.
  const auto kept = [&](int id, uint8_t stored) { return static_cast<uint8_t>(KeptCode(self, id, stored)); };
  for (int row = 0; row < 3; ++row) {
    const int condition = KeptCode(self, kConditionCombo[row], inKind[row]);
    inKind[row] = static_cast<uint8_t>(condition);
    output[row] = kept(kOutputCombo[row], output[row]);
    if (condition == kDiscrete) {
      // "open" shows any value but 0: a stored discrete value stays while its
      // row shows it as loaded.
      const int open = Selection(self, kDiscreteCombo[row]);
      // A discrete row stored as 7 shows item 1 and stays 7 if left alone, while choosing item 0
      // stores 0. If the row was of another kind before, the 7 is replaced by the selected 0 or 1.
      const bool asLoaded = storedKind[row] == kDiscrete && open == (inValue[row] != 0 ? 1 : 0);
      if (open >= 0 && !asLoaded) inValue[row] = open;
    } else {
      long long value = 0;
      // Parsed into a wider type so the 32-bit range is checked before the cast. This also applies
      // to a row without a condition, whose greyed edit must still hold a valid number.
      if (!TypedNumberIn(GetDlgItemText(kValueEdit[row]), INT32_MIN, INT32_MAX, value)) return Refuse(kValueEdit[row]);
      inValue[row] = static_cast<int32_t>(value);
    }
  }
  std::array<LoadedValue<uint8_t>, 3> levels;
  {
    std::lock_guard<std::mutex> lock(loadedLock_);
    levels = levels_;
  }
  for (int n = 0; n < 3; ++n) {
    anKind[n] = kept(kConditionCombo[3 + n], anKind[n]);
    output[3 + n] = kept(kOutputCombo[3 + n], output[3 + n]);
    const std::string text = GetDlgItemText(kValueEdit[3 + n]);
    // Level 100 shows "1.0", which would convert to 101. Keeping the stored level while the text
    // is unchanged stops it from drifting on each load and save.
    if (ShowsLoaded(levels[n], text))
      anLevel[n] = levels[n].stored;
    else if (!VoltTextToLevel(text, anLevel[n]))
      return Refuse(kValueEdit[3 + n]);
  }
  // Past the last possible refusal. Until FlagsToProfile runs, only the local flags change, so the
  // early returns above leave the profile as it was.
  flags.In1CondKind = inKind[0];
  flags.In2CondKind = inKind[1];
  flags.In3CondKind = inKind[2];
  flags.InCondValue1 = inValue[0];
  flags.InCondValue2 = inValue[1];
  flags.InCondValue3 = inValue[2];
  flags.An1CondKind = anKind[0];
  flags.An2CondKind = anKind[1];
  flags.An3CondKind = anKind[2];
  flags.AnCondLevel1 = anLevel[0];
  flags.AnCondLevel2 = anLevel[1];
  flags.AnCondLevel3 = anLevel[2];
  flags.In1CondOut = output[0];
  flags.In2CondOut = output[1];
  flags.In3CondOut = output[2];
  flags.An1CondOut = output[3];
  flags.An2CondOut = output[4];
  flags.An3CondOut = output[5];
  flags.Out1Combine = KeptCode(self, kCombineCombo[0], flags.Out1Combine);
  flags.Out2Combine = KeptCode(self, kCombineCombo[1], flags.Out2Combine);
  flags.Out3Combine = KeptCode(self, kCombineCombo[2], flags.Out3Combine);
  flags.Out1Mode = KeptCode(self, kFunctionCombo[0], flags.Out1Mode);
  flags.Out2Mode = KeptCode(self, kFunctionCombo[1], flags.Out2Mode);
  flags.Out3Mode = KeptCode(self, kFunctionCombo[2], flags.Out3Mode);
  FlagsToProfile(flags, profile);
  return true;
}

void CQV3Tab8InCondition::VariantChanged(bool, bool changedB) {
  if (!changedB) return;
  const bool enable = variantFlagB_ == 0;
  // Index 2 is OUT3 or the IN3 row. Rows 4 and 5 are AN2 and AN3, whose captions are numbered from
  // AN1 and so are 1 and 2.
  for (int id : {kFunctionCombo[2], kConditionCombo[2], kDiscreteCombo[2], kValueEdit[2], kOutputCombo[2],
                 kConditionCombo[4], kValueEdit[4], kVoltCaption[1], kOutputCombo[4], kConditionCombo[5], kValueEdit[5],
                 kVoltCaption[2], kOutputCombo[5], kCombineCombo[2]})
    EnableControl(GetSafeHwnd(), id, enable);
}

void CQV3Tab8InCondition::ApplyRowRules() {
  const HWND self = GetSafeHwnd();
  const bool b = variantFlagB_ != 0;
  for (int row = 0; row < 3; ++row) {
    const int condition = Selection(self, kConditionCombo[row]);
    // The discrete combo and the value edit are alternatives for one field, so exactly one of them
    // is shown.
    ShowControl(self, kDiscreteCombo[row], condition == kDiscrete);
    ShowControl(self, kValueEdit[row], condition != kDiscrete);
    // The condition combo is left out of the list below, so a row without a condition can still be
    // given one.
    const bool enable = condition != kNoCondition && !(row == 2 && b);
    for (int id : {kDiscreteCombo[row], kValueEdit[row], kOutputCombo[row]}) EnableControl(self, id, enable);
  }
  for (int n = 0; n < 3; ++n) {
    // Flag b leaves AN1 (n = 0) usable and blocks AN2 and AN3.
    const bool enable = Selection(self, kConditionCombo[3 + n]) != kNoCondition && !(n > 0 && b);
    for (int id : {kValueEdit[3 + n], kVoltCaption[n], kOutputCombo[3 + n]}) EnableControl(self, id, enable);
  }
}

void CQV3Tab8InCondition::OnConditionChanged() {
  ApplyRowRules();
  NotifyProfileChanged();
}

// Pairs each control with the flag field SaveToProfile writes from it, which is how SetCarried
// finds the controls to hold disabled. A control added to the page needs an entry here too.
CarriedControls CQV3Tab8InCondition::CarriedFields() const {
  CarriedControls c;
  const FieldMark modes[3] = {QV_FLAG_FIELD(Out1Mode), QV_FLAG_FIELD(Out2Mode), QV_FLAG_FIELD(Out3Mode)};
  const FieldMark combines[3] = {QV_FLAG_FIELD(Out1Combine), QV_FLAG_FIELD(Out2Combine), QV_FLAG_FIELD(Out3Combine)};
  const FieldMark values[3] = {QV_FLAG_FIELD(InCondValue1), QV_FLAG_FIELD(InCondValue2), QV_FLAG_FIELD(InCondValue3)};
  const FieldMark levels[3] = {QV_FLAG_FIELD(AnCondLevel1), QV_FLAG_FIELD(AnCondLevel2), QV_FLAG_FIELD(AnCondLevel3)};
  const FieldMark kinds[6] = {QV_FLAG_FIELD(In1CondKind), QV_FLAG_FIELD(In2CondKind), QV_FLAG_FIELD(In3CondKind),
                              QV_FLAG_FIELD(An1CondKind), QV_FLAG_FIELD(An2CondKind), QV_FLAG_FIELD(An3CondKind)};
  const FieldMark outputs[6] = {QV_FLAG_FIELD(In1CondOut), QV_FLAG_FIELD(In2CondOut), QV_FLAG_FIELD(In3CondOut),
                                QV_FLAG_FIELD(An1CondOut), QV_FLAG_FIELD(An2CondOut), QV_FLAG_FIELD(An3CondOut)};
  for (int n = 0; n < 3; ++n) {
    AddControls(c, {kFunctionCombo[n]}, modes[n]);
    AddControls(c, {kCombineCombo[n]}, combines[n]);
    // Either control can supply the input value, depending on the condition, so both are tied to
    // the same field.
    AddControls(c, {kDiscreteCombo[n], kValueEdit[n]}, values[n]);
    AddControls(c, {kValueEdit[3 + n]}, levels[n]);
  }
  for (int row = 0; row < 6; ++row) {
    AddControls(c, {kConditionCombo[row]}, kinds[row]);
    AddControls(c, {kOutputCombo[row]}, outputs[row]);
  }
  return c;
}

}  // namespace qv
