/*
 * Moves the peripheral settings between a profile and the controls of the dialog. Loading unpacks
 * the profile into a flags struct and sets the controls from it; saving unpacks the profile again,
 * overlays what the controls hold and packs the flags back as its last step, so a refused entry
 * leaves the packed settings alone. The two iButton keys bypass the flags and are fields of the
 * profile itself. User changes are reported through NotifyProfileChanged, and the two variant
 * flags decide which controls are enabled and which fuel sensor names are listed.
 */
#include "pages/peripherals_page.h"

#include <cstdio>
#include <string>

#include "engine/profile_flags.h"
#include "pages/kept_code_combo.h"
#include "pages/page_controls.h"
#include "pages/page_helpers.h"
#include "platform/gui_thread.h"
#include "resources/peripherals_page_dialog.h"

namespace qv {

using namespace platform;
using namespace resources::peripherals_page;

namespace {

constexpr int kMaxCameraPeriod = 127;  // 7 bits of minutes

// The items of each fuel sensor, and those of the variant with flag b.
const char* const kFuelItems[3][4] = {
    {" Цифровой", " Частотный (IN1)", " Аналоговый (AN1)", " CAN"},
    {" Цифровой", " Частотный (IN2)", " Аналоговый (AN2)", " CAN"},
    {" Цифровой", " Частотный (IN3)", " Аналоговый (AN3)", " CAN"},
};
// The position of an item is the code loaded for the sensor, so both tables must keep the same
// order; the blank items hold their places so that CAN stays at 3.
const char* const kFuelItemsB[3][4] = {
    {" Цифровой", " Частотный (IN1)", " Аналоговый (AN1)", " CAN"},
    {" RS485/RS232", " Частотный (IN2)", " ", " CAN"},
    {" RS485/RS232", " ", " ", " CAN"},
};

// Takes both letter cases; -1 tells ParseKeyText that the number has ended.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Upper case without leading zeros: 0x00AB12 shows as AB12 and key 0 as 0. Eight digits and the
// terminator fit the buffer.
std::string KeyText(uint32_t key) {
  char text[16];
  std::snprintf(text, sizeof text, "%X", key);
  return text;
}

}  // namespace

bool ParseKeyText(const std::string& text, uint32_t& key) {
  uint64_t value = 0;
  for (char c : text) {
    const int digit = HexDigit(c);
    // Any other character ends the number without an error: 1F-20 reads as 1F = 31.
    if (digit < 0) break;
    value = value * 16 + static_cast<unsigned>(digit);
    // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
    // Leading zeros do not count: 000000001 gives 1, while 100000000 is refused and key keeps its
    // old value.
    if (value > 0xFFFFFFFFu) return false;
  }
  key = static_cast<uint32_t>(value);
  return true;
}

// Plain controls only report a change. The reader buttons also update the card boxes, and the
// first panel box reports nothing because its click is undone.
CQV3Tab7_RFID::CQV3Tab7_RFID(HWND parent) : CVariantPage(kDialogId, parent) {
  for (int radio : {kRs232Radio, kLls3Radio, kOneWireRadio}) OnClicked(radio, [this] { OnReaderClicked(); });
  OnClicked(kDsePanel1Check, [this] { OnPanel1Clicked(); });
  const auto notify = [this] { NotifyProfileChanged(); };
  for (int check : {kCardSoundCheck, kCardLightCheck, kSensorPollCheck, kDsePanel2Check}) OnClicked(check, notify);
  for (const Camera& camera : kCamera) {
    for (int check : camera.onInput) OnClicked(check, notify);
    OnClicked(camera.toServer, notify);
    OnCommand(camera.resolution, CBN_SELCHANGE, notify);
    OnCommand(camera.period, EN_CHANGE, notify);
  }
  for (int combo : {kFuelCombo[0], kFuelCombo[1], kFuelCombo[2], kMeterPeriodCombo, kMeterTypeCombo, kDsePeriodCombo})
    OnCommand(combo, CBN_SELCHANGE, notify);
  for (int edit : {kKey1Edit, kKey2Edit}) OnCommand(edit, EN_CHANGE, notify);
}

BOOL CQV3Tab7_RFID::OnInitDialog() {
  CQvPage::OnInitDialog();
  const int keys[2] = {kKey1Edit, kKey2Edit};
  for (int i = 0; i < 2; ++i) {
    keyEdits_[i].SubclassDlgItem(keys[i], this);
    keyEdits_[i].SetAllowedChars("0123456789ABCDEFabcdef");
  }
  // The lists need their items before a load can select one by its code.
  FillFuelLists();
  return TRUE;
}

void CQV3Tab7_RFID::FillFuelLists() {
  const HWND self = GetSafeHwnd();
  const auto& items = variantFlagB_ ? kFuelItemsB : kFuelItems;
  for (int sensor = 0; sensor < 3; ++sensor) {
    // Emptying the list loses the selection, so its position is carried over; the same code stays
    // selected under the new names.
    const int selected = Selection(self, kFuelCombo[sensor]);
    ComboResetContent(self, kFuelCombo[sensor]);
    for (const char* item : items[sensor]) ComboAddString(self, kFuelCombo[sensor], item);
    Select(self, kFuelCombo[sensor], selected);
  }
}

bool CQV3Tab7_RFID::LoadOnWindowThread(const QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  // A code other than 0, 1 or 2 leaves all three buttons unchecked, which SaveToProfile takes as a
  // sign to keep the stored code.
  SetChecked(self, kRs232Radio, flags.RfidReader == 0);
  SetChecked(self, kLls3Radio, flags.RfidReader == 1);
  SetChecked(self, kOneWireRadio, flags.RfidReader == 2);
  SetChecked(self, kCardSoundCheck, flags.RfidSound != 0);
  SetChecked(self, kCardLightCheck, flags.RfidLight != 0);
  SetChecked(self, kSensorPollCheck, flags.SensorPolling != 0);
  // The flags name the fields of each camera separately; arrays in the order of kCamera let one
  // loop serve both.
  const unsigned onInput[2][3] = {{flags.Cam1In1, flags.Cam1In2, flags.Cam1In3},
                                  {flags.Cam2In1, flags.Cam2In2, flags.Cam2In3}};
  const unsigned resolution[2] = {flags.Cam1Resolution, flags.Cam2Resolution};
  const unsigned toServer[2] = {flags.Cam1Send, flags.Cam2Send};
  const unsigned period[2] = {flags.Cam1Period, flags.Cam2Period};
  for (int n = 0; n < 2; ++n) {
    const Camera& camera = kCamera[n];
    for (int i = 0; i < 3; ++i) SetChecked(self, camera.onInput[i], onInput[n][i] != 0);
    Select(self, camera.resolution, static_cast<int>(resolution[n]));
    SetChecked(self, camera.toServer, toServer[n] != 0);
  }
  Select(self, kFuelCombo[0], flags.LlsKind1);
  Select(self, kFuelCombo[1], flags.LlsKind2);
  Select(self, kFuelCombo[2], flags.LlsKind3);
  Select(self, kMeterPeriodCombo, flags.MeterPeriod);
  Select(self, kMeterTypeCombo, flags.MeterType);
  Select(self, kDsePeriodCombo, flags.DsePeriod);
  // No flag stands behind this box: it is shown checked whatever the profile holds.
  SetChecked(self, kDsePanel1Check, true);
  SetChecked(self, kDsePanel2Check, flags.DsePanel2 != 0);
  // Reads the RS232 button, so it must come after the reader buttons are set.
  EnableCardBoxes();
  SetDlgItemText(kKey1Edit, KeyText(profile.IButtonKey1));
  SetDlgItemText(kKey2Edit, KeyText(profile.IButtonKey2));
  for (int n = 0; n < 2; ++n) SetDlgItemText(kCamera[n].period, std::to_string(period[n]));
  return true;
}

bool CQV3Tab7_RFID::SaveToProfile(QVDRV_Profile_t& profile) {
  const HWND self = GetSafeHwnd();
  QVDRV_Flags_t flags{};
  // Starting from the stored flags preserves the fields this page does not write.
  ProfileToFlags(flags, profile);
  flags.RfidSound = IsChecked(self, kCardSoundCheck) ? 1 : 0;
  flags.RfidLight = IsChecked(self, kCardLightCheck) ? 1 : 0;
  flags.SensorPolling = IsChecked(self, kSensorPollCheck) ? 1 : 0;

  uint32_t key1 = 0, key2 = 0;
  // Each key is stored as soon as it parses: when the second is refused, the first is already in
  // the profile.
  if (!ParseKeyText(GetDlgItemText(kKey1Edit), key1)) return Refuse(kKey1Edit);
  profile.IButtonKey1 = key1;
  if (!ParseKeyText(GetDlgItemText(kKey2Edit), key2)) return Refuse(kKey2Edit);
  profile.IButtonKey2 = key2;

  uint8_t onInput[2][3] = {};
  uint8_t resolution[2] = {}, toServer[2] = {}, period[2] = {};
  for (int n = 0; n < 2; ++n) {
    const Camera& camera = kCamera[n];
    for (int i = 0; i < 3; ++i) onInput[n][i] = IsChecked(self, camera.onInput[i]) ? 1 : 0;
    resolution[n] = static_cast<uint8_t>(
        KeptCode(self, camera.resolution, n == 0 ? flags.Cam1Resolution : flags.Cam2Resolution));
    toServer[n] = IsChecked(self, camera.toServer) ? 1 : 0;
    long long minutes = 0;
    // An empty edit counts as 0 and 128 is refused, so the cast to 8 bits below loses nothing.
    if (!TypedNumberIn(GetDlgItemText(camera.period), 0, kMaxCameraPeriod, minutes)) return Refuse(camera.period);
    period[n] = static_cast<uint8_t>(minutes);
  }
  flags.Cam1In1 = onInput[0][0];
  flags.Cam1In2 = onInput[0][1];
  flags.Cam1In3 = onInput[0][2];
  flags.Cam2In1 = onInput[1][0];
  flags.Cam2In2 = onInput[1][1];
  flags.Cam2In3 = onInput[1][2];
  flags.Cam1Resolution = resolution[0];
  flags.Cam2Resolution = resolution[1];
  flags.Cam1Send = toServer[0];
  flags.Cam2Send = toServer[1];
  flags.Cam1Period = period[0];
  flags.Cam2Period = period[1];

  flags.LlsKind1 = KeptCode(self, kFuelCombo[0], flags.LlsKind1);
  flags.LlsKind2 = KeptCode(self, kFuelCombo[1], flags.LlsKind2);
  flags.LlsKind3 = KeptCode(self, kFuelCombo[2], flags.LlsKind3);
  flags.MeterPeriod = KeptCode(self, kMeterPeriodCombo, flags.MeterPeriod);
  flags.MeterType = KeptCode(self, kMeterTypeCombo, flags.MeterType);
  flags.DsePeriod = KeptCode(self, kDsePeriodCombo, flags.DsePeriod);

  if (IsChecked(self, kLls3Radio))
    flags.RfidReader = 1;
  else if (IsChecked(self, kOneWireRadio))
    flags.RfidReader = 2;
  else if (IsChecked(self, kRs232Radio))
    flags.RfidReader = 0;
  // no reader button shows the stored code: it stays
  flags.DsePanel2 = IsChecked(self, kDsePanel2Check) ? 1 : 0;
  // Reached only when no entry was refused; until here the flag changes exist only in the local
  // copy.
  FlagsToProfile(flags, profile);
  return true;
}

void CQV3Tab7_RFID::VariantChanged(bool, bool changedB) {
  ApplyModelOptions();
  // Only flag b picks the item table, so a change of flag a alone needs no refill.
  if (changedB) FillFuelLists();
}

// Works from the current value of both flags rather than from what changed, so clearing a flag
// enables again what it had greyed.
void CQV3Tab7_RFID::ApplyModelOptions() {
  const HWND self = GetSafeHwnd();
  const bool a = variantFlagA_ != 0;
  const bool b = variantFlagB_ != 0;
  EnableCardBoxes();
  for (int n = 0; n < 2; ++n) {
    const Camera& camera = kCamera[n];
    // Either flag greys these controls of both cameras. Captions and group frames have conditions
    // of their own: with flag a alone, both resolution captions and the frame of the second camera
    // stay enabled.
    for (int id : {camera.resolution, camera.periodCaption, camera.period, camera.periodUnit, camera.onInput[0],
                   camera.onInput[1], camera.onInput[2], camera.toServer})
      EnableControl(self, id, !a && !b);
    EnableControl(self, camera.resolutionCaption, !b);
  }
  EnableControl(self, kCamera[0].group, !a && !b);
  EnableControl(self, kCamera[0].inputsCaption, !a);
  EnableControl(self, kCamera[1].group, !b);
}

// The card boxes need the RS232 reader and a clear flag a. Since both can change, this runs after
// a load, a reader click and a variant change.
void CQV3Tab7_RFID::EnableCardBoxes() {
  const HWND self = GetSafeHwnd();
  const bool enable = IsChecked(self, kRs232Radio) && variantFlagA_ == 0;
  EnableControl(self, kCardSoundCheck, enable);
  EnableControl(self, kCardLightCheck, enable);
}

void CQV3Tab7_RFID::OnReaderClicked() {
  EnableCardBoxes();
  NotifyProfileChanged();
}

// Puts the check mark back after a click, so the box cannot be cleared; nothing in the profile
// changes.
void CQV3Tab7_RFID::OnPanel1Clicked() { SetChecked(GetSafeHwnd(), kDsePanel1Check, true); }

// Ties each control to the field it loads and saves, so a control added to the page needs an entry
// here too. The three reader buttons share one field; the first panel box is left out because it
// stores nothing.
CarriedControls CQV3Tab7_RFID::CarriedFields() const {
  CarriedControls c;
  AddControls(c, {kRs232Radio, kLls3Radio, kOneWireRadio}, QV_FLAG_FIELD(RfidReader));
  AddControls(c, {kCardSoundCheck}, QV_FLAG_FIELD(RfidSound));
  AddControls(c, {kCardLightCheck}, QV_FLAG_FIELD(RfidLight));
  AddControls(c, {kSensorPollCheck}, QV_FLAG_FIELD(SensorPolling));
  AddControls(c, {kKey1Edit}, QV_PROFILE_FIELD(IButtonKey1));
  AddControls(c, {kKey2Edit}, QV_PROFILE_FIELD(IButtonKey2));
  // The loop below relies on this column order: 0 to 2 are the inputs, 3 the resolution, 4 the
  // sending box and 5 the period.
  const FieldMark cameras[2][6] = {
      {QV_FLAG_FIELD(Cam1In1), QV_FLAG_FIELD(Cam1In2), QV_FLAG_FIELD(Cam1In3), QV_FLAG_FIELD(Cam1Resolution),
       QV_FLAG_FIELD(Cam1Send), QV_FLAG_FIELD(Cam1Period)},
      {QV_FLAG_FIELD(Cam2In1), QV_FLAG_FIELD(Cam2In2), QV_FLAG_FIELD(Cam2In3), QV_FLAG_FIELD(Cam2Resolution),
       QV_FLAG_FIELD(Cam2Send), QV_FLAG_FIELD(Cam2Period)},
  };
  for (int n = 0; n < 2; ++n) {
    const Camera& camera = kCamera[n];
    for (int i = 0; i < 3; ++i) AddControls(c, {camera.onInput[i]}, cameras[n][i]);
    AddControls(c, {camera.resolution}, cameras[n][3]);
    AddControls(c, {camera.toServer}, cameras[n][4]);
    AddControls(c, {camera.period}, cameras[n][5]);
  }
  AddControls(c, {kFuelCombo[0]}, QV_FLAG_FIELD(LlsKind1));
  AddControls(c, {kFuelCombo[1]}, QV_FLAG_FIELD(LlsKind2));
  AddControls(c, {kFuelCombo[2]}, QV_FLAG_FIELD(LlsKind3));
  AddControls(c, {kMeterPeriodCombo}, QV_FLAG_FIELD(MeterPeriod));
  AddControls(c, {kMeterTypeCombo}, QV_FLAG_FIELD(MeterType));
  AddControls(c, {kDsePeriodCombo}, QV_FLAG_FIELD(DsePeriod));
  AddControls(c, {kDsePanel2Check}, QV_FLAG_FIELD(DsePanel2));
  return c;
}

}  // namespace qv
