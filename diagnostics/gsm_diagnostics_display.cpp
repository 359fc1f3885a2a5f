// The live status display of the GSM diagnostics dialog: one answer of the
// controller becomes texts, colours, lamps, bars, the battery gauge, the
// output boxes, the title and the enabled state of the action buttons.
#include "common/format_std_string.h"
#include "diagnostics/camera_page.h"
#include "diagnostics/diagnostics_page.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/gsm_status_texts.h"
#include "diagnostics/hw_view.h"
#include "diagnostics/input_readings.h"
#include "diagnostics/lbs_page.h"
#include "diagnostics/navigation_texts.h"
#include "diagnostics/sd_card_dialog.h"
#include "diagnostics/status_bit.h"
#include "diagnostics/tech_requests.h"
#include "engine/model_kind.h"
#include "engine/profile_flags.h"
#include "engine/report_ring.h"
#include "link/connection_manager.h"
#include "platform/controls.h"
#include "resources/diagnostics_ids.h"
#include "resources/main_resources.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

using resources::kIconLampNoData;


// Percentage of the ring that is unread; 0 without a ring.
int UnreadPercent(uint32_t unread, uint32_t capacity) { return capacity ? int(uint64_t(unread) * 100 / capacity) : 0; }

// Null means "leave the field alone": ShowMemoryChips then writes no text and the former one
// stays. The check against lastCode comes first, so a dialog with a smaller lastFlashCode never
// shows a chip its id set does not admit. With lastCode 6, code 6 gives a name and code 7 gives
// null.
const char* FlashText(uint8_t code, uint8_t lastCode) {
  if (code > lastCode) return nullptr;
  switch (code) {
    case 0: return "не обнаружена";
    case 1: return "OK (M25P80)";
    case 2: return "OK (M25PE80)";
    case 3: return "OK (M25P32)";
    case 4: return "OK (M25P128)";
    case 5: return "OK (MX25L12835F)";
    case 6: return "OK (MX25L3233F)";
    default: return nullptr;
  }
}

// One raw step is 2.5 V / 256, multiplied back by the divider: 2 for a single cell, kGsm4 or
// kGsm5, else 4. Raw 200 is 1.953 V at the converter, so 3.91 V with factor 2 and 7.81 V with
// factor 4. The singleCell flag of the id set wins over the model.
float BatteryVolts(uint8_t raw, uint8_t model, bool singleCell) {
  const ModelKind kind = ModelKindOf(model);
  const float cells = (singleCell || kind == ModelKind::kGsm4 || kind == ModelKind::kGsm5) ? 2.0f : 4.0f;
  return float(raw) * 0.009765625f * cells;
}

// The empty result for other variants is relied on: TitleOf tests for it and then drops the
// receiver part together with its comma.
const char* ReceiverVariantText(uint8_t variant) {
  if (variant == 1) return "исполнение \"GPS\"";
  if (variant == 2) return "исполнение \"GPS+ГЛОНАСС\"";
  return "";
}

// Each sensor has a value with a bar and an "absent" text in its place, and the presence bit in
// llsOk shows one and hides the other. Without presence the raw field is read as a reason instead:
// 1 is a short circuit, other values mean no sensor. The bar gets the level divided by 16, so 1600
// is drawn as 100, on the same channel number as the AN bar of that index.
void ShowFuelSensors(DisplayBatch& batch, const HwView& v) {
  static constexpr int kLlsValue[] = {kLls1Text, kLls2Text, kLls3Text};
  static constexpr int kLlsAbsent[] = {kLls1AbsentText, kLls2AbsentText, kLls3AbsentText};
  static constexpr int kLlsBar[] = {kLls1Bar, kLls2Bar, kLls3Bar};
  for (int i = 0; i < 3; ++i) {
    const bool present = StatusBit(v.llsOk, i);
    if (present) batch.Text(kLlsValue[i], FormatStdString("%i", v.llsRaw[i]));
    batch.Show(kLlsValue[i], present);
    if (!present) batch.Text(kLlsAbsent[i], v.llsRaw[i] == 1 ? "замыкание" : "отсутствует");
    batch.Show(kLlsAbsent[i], !present);
    batch.Show(kLlsBar[i], present);
    if (present) batch.Bar(kLlsBar[i], v.llsRaw[i] / 16, i);
  }
}

// Ignition and the motion sensor.
void ShowSpecialSignals(DisplayBatch& batch, const HwView& v, uint8_t model) {
  // This kind reports the ignition voltage: 1/256 of 2.5 V per step, times a divider of 13, so raw
  // 100 shows 12.70 В. Its bit 2 is not looked at here.
  if (ModelKindOf(model) == ModelKind::kGsm5) {
    batch.Lamp(kIgnitionLamp, StatusBit(v.inputBits, 1) ? kLampOn : kLampOff);
    batch.Text(kIgnitionText, FormatStdString("%0.2f В", v.ignRaw * 13 * 2.5 * 0.00390625));
  } else {
    // The broken state in bit 2 is tested before the on state in bit 1, so it wins when both are
    // set. The voltage text is emptied because these models have no reading to put there.
    batch.Lamp(kIgnitionLamp, StatusBit(v.inputBits, 2) ? kLampBroken : StatusBit(v.inputBits, 1) ? kLampOn : kLampOff);
    batch.Text(kIgnitionText, "");
  }
  // The fault bit is tested first: with bit 4 set, the motion state in bit 3 is not shown at all.
  // The else branch also empties the fault text, so an error vanishes with the first answer that
  // no longer reports it.
  if (StatusBit(v.motionBits, 4)) {
    batch.Text(kMotionFaultText, "ошибка");
    batch.Lamp(kMotionLamp, kLampFault);
  } else {
    batch.Text(kMotionFaultText, "");
    batch.Lamp(kMotionLamp, StatusBit(v.motionBits, 3) ? kLampOn : kLampOff);
  }
  batch.Text(kMotionKindText, StatusBit(v.motionBits, 5) ? "(stm)" : "(mot)");
}

// Main and aux reports lie in one ring: each has its own read position and unread count, while the
// write position after the slash is the same for both. The percentage rounds down, so 999 unread
// of 1000 shows 99%, and a capacity of 0 shows 0% instead of dividing by zero.
void ShowReportMemory(DisplayBatch& batch, const HwView& v, uint32_t capacity) {
  batch.Text(kCapacityText, FormatStdString("%i", int(capacity)));
  batch.Text(kMainPointersText, FormatStdString("%i/%i", int(v.mainReadPos), int(v.ringWritePos)));
  batch.Text(kMainUnreadText, FormatStdString("%i (%i%%)", int(v.mainUnread), UnreadPercent(v.mainUnread, capacity)));
  batch.Text(kAuxPointersText, FormatStdString("%i/%i", int(v.auxReadPos), int(v.ringWritePos)));
  batch.Text(kAuxUnreadText, FormatStdString("%i (%i%%)", int(v.auxUnread), UnreadPercent(v.auxUnread, capacity)));
}

// The chip code sits from bit 5 of memFlags upwards: 0x60 gives code 3.
void ShowMemoryChips(DisplayBatch& batch, const HwView& v, uint8_t lastFlashCode) {
  if (const char* flash = FlashText(uint8_t(v.memFlags >> 5), lastFlashCode)) batch.Text(kFlashText, flash);
  batch.Text(kFramText, StatusBit(v.framOk, 0) ? "ОК" : "ошибка");
}

// The antenna state, two bits above the power bit, is shown for receiver variant 1 alone. For
// other variants the label and field are hidden, and the field also gets dashes.
void ShowReceiver(DisplayBatch& batch, const HwView& v) {
  batch.Text(kReceiverPowerText, StatusBit(v.receiverFlags, 0) ? "включено" : "выключено");
  batch.Text(kReceiverTypeText, v.receiverType);
  const bool antenna = v.receiverVariant == 1;
  batch.Text(kAntennaText, antenna ? AntennaText((v.receiverFlags >> 1) & 3) : "---");
  batch.Show(kAntennaLabel, antenna);
  batch.Show(kAntennaText, antenna);
  // Bits 6 and 7 are masked off and do not count as an error: 0x40 shows ОК, while 0x45 shows
  // error 5. The code is printed in hexadecimal.
  const int config = v.receiverConfig & 0x3F;
  batch.Text(kReceiverConfigText, config == 0 ? std::string("ОК") : FormatStdString("Ошибка (%X)", config));
  batch.Text(kReceiverCountersText,
             FormatStdString("%i/%i/%i", v.receiverCounters[0], v.receiverCounters[1], v.receiverCounters[2]));
}

void ShowInputCounters(DisplayBatch& batch, const HwView& v) {
  static constexpr int kCounters[] = {kIn1CounterText, kIn2CounterText, kIn3CounterText};
  static constexpr int kFrequencies[] = {kIn1FrequencyText, kIn2FrequencyText, kIn3FrequencyText};
  for (int i = 0; i < 3; ++i) {
    batch.Text(kCounters[i], FormatStdString("%i", int(v.inCounter[i])));
    batch.Text(kFrequencies[i], FormatStdString("%i Гц", int(v.inFrequency[i])));
  }
}

}  // namespace

// The order matters. The model and variant flags come first because the labels, the gauge and the
// button rules read them. The profile comes before the status because it fills inputMode and
// llsMode, by which the lamps and analog texts are chosen. The first three steps only gather into
// batch_ as far as the dialog's own controls go; ShowStatus flushes it.
void CQV3TestDlg::ShowDevice(const QVDRV_Device_t& device, uint8_t model) {
  model_ = model;
  SetVariantFlags(device.HwInfo.Lite, ids_.secondVariantFlag ? device.HwInfo.V51 : 0);
  ShowProfileLabels(device.Profile);
  ShowStatistics(device.Stat);
  ShowStatus(device.HwInfo, device);
}

// Acts on a change only, so an unchanged flag costs nothing per reading and the controls do not
// flicker. Both flags start at 0, therefore a first answer with zeros touches no control. A
// non-zero first flag hides the battery, IN3, AN2, AN3 and output controls; returning to 0 shows
// them again.
void CQV3TestDlg::SetVariantFlags(int32_t a, int32_t b) {
  DisplayBatch& batch = batch_;
  const bool aChanged = a != variantFlagA;
  if (aChanged) {
    variantFlagA = a;
    for (int id :
         {kBatteryText, kBatteryLabel, kBatteryOffButton, kIn3Label, kIn3Lamp, kIn3FrequencyText, kIn3CounterText,
          kResetIn3Button, kAn2Label, kAn2Bar, kAn2Text, kAn3Label, kAn3Bar, kAn3Text, kOutputsGroup}) {
      batch.Show(id, a == 0);
    }
    // OUT1..OUT3 with their labels; further boxes stay as they are.
    for (size_t i = 0; i < 3 && i < ids_.outputBoxes.size(); ++i) batch.Show(ids_.outputBoxes[i], a == 0);
    for (int label : ids_.outputLabels) batch.Show(label, a == 0);
    // GaugeOf reads variantFlagA, which is already the new value here. The voltage is still that
    // of the previous display; ShowPower replaces it later in the same pass.
    batch.Gauge(kBatteryGauge, GaugeOf(batteryVolts_));
    batch.Redraw();
  }
  // The second flag hides the IN3 lamp but merely disables the other controls of IN3 and OUT3.
  // Index 2 is used unchecked, so an id set with secondVariantFlag needs at least three output
  // boxes and three labels.
  if (ids_.secondVariantFlag && b != variantFlagB) {
    variantFlagB = b;
    batch.Show(kIn3Lamp, b == 0);
    for (int id :
         {kIn3Label, kIn3FrequencyText, kIn3CounterText, kResetIn3Button, ids_.outputLabels[2], ids_.outputBoxes[2]}) {
      batch.Enable(id, b == 0);
    }
    batch.Redraw();
  }
  // The pages' fields follow the flag as the dialog's own controls do.
  if (aChanged) {
    // Tabs from 0 up to, but not including, hideFieldPages follow the flag; later pages keep their
    // fields. The calls go straight to the pages and not through batch_.
    for (size_t i = 0; i < pages_.size() && int(i) < ids_.hideFieldPages; ++i) pages_[i]->HideFields(a != 0);
    if (ids_.sdCardHidesFields) sdCard_->HideFields(a != 0);
  }
}

// Turns the packed profile into modes that outlive this call: ShowInputLamps uses inputMode, and
// ShowAnalogInputs uses llsMode to decide how a raw value is written. An AN input set up as a
// fuel-level sensor is labelled LLS instead of AN.
void CQV3TestDlg::ShowProfileLabels(const QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  inputMode = {flags.In1Mode, flags.In2Mode, flags.In3Mode, flags.In4Mode, flags.In5Mode};
  llsMode = {flags.Lls1, flags.Lls2, flags.Lls3};
  DisplayBatch& batch = batch_;
  batch.Text(kAn1Label, llsMode[0] ? "LLS №1:" : "AN1 (0-2.5В):");
  batch.Text(kAn2Label, llsMode[1] ? "LLS №2:" : "AN2 (0-2.5В):");
  batch.Text(kAn3Label, llsMode[2] ? "LLS №3:" : "AN3 (0-2.5В):");
  // Written after the LLS labels so that these win. With the second flag the two channels carry
  // supply and battery voltage, and ShowAnalogInputs scales them to match.
  if (variantFlagB) {
    batch.Text(kAn2Label, "AN2 (Uпит.):");
    batch.Text(kAn3Label, "AN2 (Uакк.):");
  }
  if (ids_.fuelGatedBox) batch.Enable(ids_.fuelGatedBox, llsMode[0] == 0);
}

void CQV3TestDlg::ShowStatistics(const QVDRV_Stat_t& stat) {
  const StatView s = ViewOf(stat);
  DisplayBatch& batch = batch_;
  // Both units end as minutes: a count of 250 half minutes is 125, and so are 7500 seconds, shown
  // as 2ч.5м. The remainder below a minute is dropped.
  const uint32_t minutes = ids_.runTimeInSeconds ? s.runTime / 60 : s.runTime / 2;
  batch.Text(kRunTimeText, FormatStdString("%iч.%iм.", int(minutes / 60), int(minutes % 60)));
  batch.Text(kPowerOnsText, FormatStdString("%i", s.powerOns));
  if (ids_.gsmTerminal) {
    batch.Text(kSimChangesText, FormatStdString("%i", s.simChanges));
    batch.Text(kSmsInText, FormatStdString("%i/%i", s.smsIn, s.smsDecoded));
    batch.Text(kSmsOutText, FormatStdString("%i", s.smsOut));
  }
  // Traffic is shown in whole units of 1024 bytes, rounded down: 1536 bytes show as 1.
  batch.Text(kGprsTrafficText, FormatStdString("%i/%i", int(s.gprsIn / 1024), int(s.gprsOut / 1024)));
  batch.Text(kAuthErrorsText, FormatStdString("%i", s.authErrors));
}

// Without a manager, as in tests, the ID is shown as 0. The title is rebuilt with each status, so
// a change of device or of the extended mode appears with the next answer.
std::string CQV3TestDlg::TitleOf(const std::string& receiverText) const {
  const int id = manager_ ? int(manager_->currentDeviceId.load()) : 0;
  // An unknown receiver variant leaves its part out.
  const std::string receiver = receiverText.empty() ? std::string() : receiverText + ", ";
  std::string title = FormatStdString("Контроллер \"%s\", %sID=%i. Диагностика.", "Quorvel", receiver.c_str(), id);
  if (ExtendedMode()) title += " Расширенный режим.";
  return title;
}

// Values are gathered and flushed before the outputs are handled, because SyncOutputs may exchange
// commands with the controller and the readings should not wait for that. The navigation part and
// the pages come last, since an answer without the navigation block must not reach them.
void CQV3TestDlg::ShowStatus(const QVDRV_HwInfo_t& hw, const QVDRV_Device_t& device) {
  const HwView v = ViewOf(hw);
  DisplayBatch& batch = batch_;
  batch.Title(TitleOf(ReceiverVariantText(v.receiverVariant)));
  EnableActions(hw, v);
  ShowAnalogInputs(v);
  ShowFuelSensors(batch, v);
  ShowInputLamps(v);
  ShowSpecialSignals(batch, v, model_);
  ShowReportMemory(batch, v, PointsCapacity(model_, device));
  ShowMemoryChips(batch, v, ids_.lastFlashCode);
  ShowPower(v);
  ShowReceiver(batch, v);
  ShowTerminal(v);
  // A state above 2 leaves the former text standing.
  if (v.sdState <= 2) batch.Text(kSdText, v.sdState == 0 ? "ERR" : v.sdState == 1 ? "OK" : "---");
  Flush();
  camera_->EnableReset();

  ShowOutputsAndBalance(v, device);
  // Without its navigation block the controller counts as not connected.
  if (!StatusBit(v.navFlags, 0)) {
    // This wipes what the first Flush has just shown, disables the actions and tells the pages as
    // well; the return keeps them from getting this status afterwards.
    ShowNoConnection();
    return;
  }
  ShowNavigation(v);
  Flush();

  for (auto& page : pages_) page->ShowStatus(hw);
  sdCard_->ShowStatus(hw);
}

// The counterpart of ShowNoConnection, which disables these controls. It runs with each status
// because the firmware, the model or the current device may differ from the last one.
void CQV3TestDlg::EnableActions(const QVDRV_HwInfo_t& hw, const HwView& v) {
  DisplayBatch& batch = batch_;
  for (int i = ids_.connectionBoxes - 1; i >= 0; --i) batch.Enable(ids_.outputBoxes[size_t(i)], true);
  for (int id : {kResetIn1Button, kResetIn2Button}) batch.Enable(id, true);
  // IN3 cannot be reset while the second variant flag is set; enabling it along with the other two
  // would undo what SetVariantFlags did.
  batch.Enable(kResetIn3Button, variantFlagB == 0);
  for (int id : {kBatteryOffButton, kReportsButton, kSdDetailsButton}) batch.Enable(id, true);
  // Reports of a server controller cannot be deleted (the frame goes to the COM port).
  const bool server = manager_ && manager_->GetCurrentDeviceIndex() != kComDeviceIndex;
  for (int id : {kDeleteMainButton, kDeleteAuxButton}) batch.Enable(id, !server);
  // Only where the engine sends the request's own kind.
  const bool directAccess = TechKindSent(model_, hw, kTechDirectAccess);
  // This kind also needs firmware 113 or later: 112 leaves the button disabled even if the engine
  // would send the request. For models other than kGsm4 and kGsm5 the button is not touched, so it
  // stays as it was.
  if (ModelKindOf(model_) == ModelKind::kGsm4) batch.Enable(kDirectAccessButton, v.FwVersion >= 113 && directAccess);
  if (ModelKindOf(model_) == ModelKind::kGsm5) batch.Enable(kDirectAccessButton, directAccess);
  if (ids_.reboot) batch.Enable(kRebootButton, TechKindSent(model_, hw, kTechReboot));
  for (int id : ids_.statResetButtons) batch.Enable(id, true);
  if (ids_.odometer) batch.Enable(kSetOdometerButton, TechKindSent(model_, hw, kTechSetOdometer));
  if (lbs_) batch.EnableWindow(lbs_->GetSafeHwnd());
}

// Needs the modes and flags of this same pass. With the second flag AN2 and AN3 are plain
// voltages: raw 100 / 7.846 shows 12.75 В on AN2, and raw 200 / 51 shows 3.92 В on AN3. The bars
// take the raw value unscaled, and AN2 and AN3 are not drawn while the first flag hides them.
void CQV3TestDlg::ShowAnalogInputs(const HwView& v) {
  DisplayBatch& batch = batch_;
  batch.Text(kAn1Text, AnalogText(v.anRaw[0], llsMode[0], StatusBit(v.llsOk, 0)));
  batch.Bar(kAn1Bar, v.anRaw[0], 0);
  batch.Text(kAn2Text, variantFlagB ? FormatStdString("%.02f В", v.anRaw[1] / 7.846)
                                    : AnalogText(v.anRaw[1], llsMode[1], StatusBit(v.llsOk, 1)));
  if (variantFlagA == 0) batch.Bar(kAn2Bar, v.anRaw[1], 1);
  batch.Text(kAn3Text, variantFlagB ? FormatStdString("%.02f В", v.anRaw[2] / 51.0)
                                    : AnalogText(v.anRaw[2], llsMode[2], StatusBit(v.llsOk, 2)));
  if (variantFlagA == 0) batch.Bar(kAn3Bar, v.anRaw[2], 2);
}

void CQV3TestDlg::ShowInputLamps(const HwView& v) {
  static constexpr int kInputLamps[] = {kIn1Lamp, kIn2Lamp, kIn3Lamp};
  for (int i = 0; i < 3; ++i) {
    // The states of IN1 to IN3 are bits 3 to 5; the lower bits 1 and 2 belong to the ignition
    // lamp.
    const bool on = StatusBit(v.inputBits, 3 + i);
    const bool pulse = inputMode[size_t(i)] != 0;
    batch_.Icon(kInputLamps[i], InputLampIcon(pulse, on));
  }
}

void CQV3TestDlg::ShowPower(const HwView& v) {
  DisplayBatch& batch = batch_;
  // Steps of 2.5 V / 256 behind a divider of 13: raw 95 shows 12.06 В. BatteryOff reads the number
  // back from this field to choose its question, so the text has to keep starting with the
  // voltage.
  batch.Text(kSupplyText, FormatStdString("%0.02f В", v.extSupplyRaw * 0.009765625 * 13));
  const float battery = BatteryVolts(v.batteryRaw, model_, ids_.singleCellBattery);
  // Kept so that the gauge can be redrawn when the variant flag changes, without a new reading.
  batteryVolts_ = battery;
  batch.Text(kBatteryText, FormatStdString("%0.02f В", double(battery)));
  batch.Gauge(kBatteryGauge, GaugeOf(battery));
}

// The output boxes; a command sent may have changed the state: the balance
// comes from a fresh copy then.
void CQV3TestDlg::ShowOutputsAndBalance(const HwView& v, const QVDRV_Device_t& device) {
  std::string balance = ViewOf(device.Stat).balanceText;
  // Taken before SyncOutputs, which may change it. While it is false the boxes are just set from
  // the controller and no command goes out, so the balance already copied is current.
  const bool sent = outputsSynced;
  SyncOutputs(v.outputBits, v.motionBits);
  if (!ids_.gsmTerminal) return;
  if (sent && manager_) {
    // Overwrites the worker's copy device_ with the manager's present state; the view v, made
    // earlier, still supplies the other values.
    manager_->GetDeviceState(device_.get());
    balance = ViewOf(device_->Stat).balanceText;
  }
  batch_.Text(kBalanceText, balance);
}

void CQV3TestDlg::ShowNavigation(const HwView& v) {
  DisplayBatch& batch = batch_;
  const NavigationColours colours = ShowNavigationTexts(batch, v, DifferentialFix::kShown);
  navColour = colours.navColour;
  timeSource = colours.timeSource;
  ShowInputCounters(batch, v);
  batch.Text(kSatellitesText, FormatStdString("GPS=%i, ГЛОНАСС=%i", v.satsGps, v.satsGlonass));
  // The clock value counts tenths: 1234 shows 123.4.
  batch.Text(kClockText, FormatStdString("%i.%i", int(v.clockTenths / 10), int(v.clockTenths % 10)));
  batch.Text(kBootVersionText, FormatStdString("%i", v.bootVersion));
  if (ids_.odometer) {
    // Exactly 1000 still shows as 1000 м; from 1001 on the text is in kilometres with one decimal,
    // so 12340 shows 12.3 км.
    batch.Text(kOdometerText, v.odometerM > 1000 ? FormatStdString("%0.01f км", v.odometerM / 1000.0)
                                                 : FormatStdString("%i м", int(v.odometerM)));
  }
}

// Runs before the first Flush of ShowStatus, so an override only needs to add to batch_. Bit 0 of
// gsmFlags names the SIM in use: clear is SIM 1, set is SIM 2.
void CQV3TestDlg::ShowTerminal(const HwView& v) {
  DisplayBatch& batch = batch_;
  ShowGsmModuleTexts(batch, v);
  batch.Text(kSimSlotText, StatusBit(v.gsmFlags, 0) ? "SIM 2" : "SIM 1");
}

// Reached without an answer and also from ShowStatus when the navigation block is missing. It
// therefore resets each group by itself and may follow a half-finished display; calling it again
// gives the same picture.
void CQV3TestDlg::ShowNoConnection() {
  DisplayBatch& batch = batch_;
  batch.Title(kNoConnectionTitle);
  for (int id :
       {1051, 1050, 1049, 1032, 1024, 1027, 1025, 1030, 1029, 1028, 1092, 1031, 1039, 1046, 1047, 1048, 1072, 1078,
        1033, 1034, 1035, 1040, 1036, 1055, 1074, 1075, 1037, 1038, 1042, 1041, 1076, 1073, 1059, 1193, 1194, 1198}) {
    batch.Text(id, "");
  }
  for (int id : ids_.noConnectionTexts) batch.Text(id, "");
  // No value of a former answer stays.
  for (int id : {kLls1Text, kLls2Text, kLls3Text, kLls1AbsentText, kLls2AbsentText, kLls3AbsentText, kIgnitionText,
                 kMotionFaultText, kSimSlotText}) {
    batch.Text(id, "");
  }
  // The boxes show no output; the next answer ticks them by the controller again.
  for (int box : ids_.outputBoxes) batch.Check(box, false);
  // Must go with the unticking above. If it stayed true, the next SyncOutputs would take the
  // cleared boxes for the user's wish and switch the outputs off.
  outputsSynced = false;
  for (int id : ids_.noConnectionHidden) batch.Show(id, false);
  if (ids_.odometer) batch.Text(kOdometerText, "");
  batch.Bar(kAn1Bar, 0, 0);
  // The same condition as in ShowAnalogInputs: bars hidden by the first flag are not drawn.
  if (variantFlagA == 0) {
    batch.Bar(kAn2Bar, 0, 1);
    batch.Bar(kAn3Bar, 0, 2);
  }
  for (int bar : {kLls1Bar, kLls2Bar, kLls3Bar}) {
    batch.Bar(bar, 0, kBarChannelNone);
    batch.Show(bar, false);
  }
  for (int value : {kLls1Text, kLls2Text, kLls3Text}) batch.Show(value, false);
  batch.Lamp(kMotionLamp, kLampOff);
  batch.Show(kMotionFaultText, true);
  batch.Text(kMotionKindText, "");
  batch.Lamp(kIgnitionLamp, kLampOff);
  // Set along with the gauge, so that a later flag change redraws an empty battery and not the
  // last voltage.
  batteryVolts_ = 0;
  batch.Gauge(kBatteryGauge, GaugeOf(0));
  for (int lamp : {kIn1Lamp, kIn2Lamp, kIn3Lamp}) batch.Icon(lamp, kIconLampNoData);
  for (int i = ids_.connectionBoxes - 1; i >= 0; --i) batch.Enable(ids_.outputBoxes[size_t(i)], false);
  if (ids_.odometer) batch.Enable(kSetOdometerButton, false);
  for (int id : {kResetIn1Button, kResetIn2Button, kResetIn3Button, kBatteryOffButton, kDeleteMainButton,
                 kDeleteAuxButton, kReportsButton, kSdDetailsButton, kDirectAccessButton}) {
    batch.Enable(id, false);
  }
  for (int id : ids_.statResetButtons) batch.Enable(id, false);
  // The dialog's own controls are applied before the pages clear theirs.
  Flush();

  for (auto& page : pages_) page->ShowNoConnection();
  sdCard_->ShowNoConnection();
}

}  // namespace qv
