// The live status display of the oldest model's diagnostics dialog: the
// input configuration from the profile, the status and the statistics
// become texts, colours, lamps, bars, the battery gauge, the output boxes,
// the title and the enabled state of the action controls.
#include "common/format_std_string.h"
#include "diagnostics/gsm_status_texts.h"
#include "diagnostics/hw_view.h"
#include "diagnostics/input_readings.h"
#include "diagnostics/navigation_texts.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/status_bit.h"
#include "engine/profile_flags.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "resources/main_resources.h"
#include "resources/oldest_diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_diag;

namespace {

using resources::kIconLampNoData;

constexpr const char* kNoConnection = "Нет связи с контроллером.";
constexpr const char* kReadError = "Произошла ошибка при работе с контроллером!";
// These three arrays run in parallel: index i means the same analog input in each, and also in
// llsMode.
constexpr int kBars[] = {kAn1Bar, kAn2Bar, kAn3Bar};
constexpr int kAnTexts[] = {kAn1Text, kAn2Text, kAn3Text};
constexpr int kAnLabels[] = {kAn1Label, kAn2Label, kAn3Label};

// The controls the status enables and the no-connection state disables.
constexpr int kActionControls[] = {
    1067,
    1066,
    1064,
    1060,
    kResetIn1Button,
    kBatteryOffButton,
    kDeleteReportsButton,
    kReportsButton,
    kResetAuthErrorsButton,
    kResetTrafficButton,
    kResetSmsOutButton,
    kResetSmsInButton,
    kResetRunTimeButton,
    kResetPowerOnsButton,
    kResetSimChangesButton,
    kPhoneEdit,
    kCallButton,
    kMelodyCombo,
    kPlayButton,
};

// The fields ShowNoConnection blanks, so that no old reading stays beside the message in the
// title.
constexpr int kEmptiedTexts[] = {
    1051, 1050, 1049, 1032, 1024, 1027, 1025, 1030, 1029, 1028, 1031, 1026, 1033, 1034,
    1035, 1036, 1040, 1074, 1075, 1037, 1038, 1041, 1076, 1073, 1059, 1071, 1065, 1070,
    1079, 1061, 1062, 1069, 1077, 1080, 1063, 1081, 1082, 1083, 1084, 1085,
};

}  // namespace

// The charge field has its own rule: "да" is amber and any other text, the empty one included, is
// green. The listed fields go to the shared StatusTextColour, and an id outside both groups gets
// no colour.
std::optional<COLORREF> OldestStatusTextColour(int id, const std::string& text, const ColourState& state) {
  switch (id) {
    case kChargeText: return text == "да" ? kAmber : kGreen;
    // The rules these fields share with the GSM dialog.
    case kBatteryText:
    case kSupplyText:
    case kTimeSourceText:
    case kTimeText:
    case kDateText:
    case kFixModeText:
    case kFixAgeText:
    case kLatitudeText:
    case kLongitudeText:
    case kAltitudeText:
    case kSpeedText:
    case kCourseText:
    case kReceiverPowerText:
    case kReceiverConfigText:
    case kAntennaText:
    case kRegistrationText:
    case kSimStateText:
    case kTcpText: return StatusTextColour(id, text, ColourState{0, state.timeSource, state.navColour});
    default: return std::nullopt;
  }
}

// Writes to the window what differs from the last display, as kept in shown_, then empties the
// batch for the next read. Colours are worked out here and not when a text is queued, so navColour
// and timeSource must be set before this call.
void CTestDlg::Flush() {
  const ColourState state{0, timeSource, navColour};
  const auto colour = [&state](int id, const std::string& text) { return OldestStatusTextColour(id, text, state); };
  const DisplayBatch changes = shown_.Changes(batch_, colour);
  changes.Apply(GetSafeHwnd(), indicators_, colour);
  batch_.Clear();
}

// Without a manager the title shows ID=0.
std::string CTestDlg::Title() const {
  const int id = manager_ ? int(manager_->currentDeviceId.load()) : 0;
  std::string title = FormatStdString("Контроллер \"%s\", ID=%i. Диагностика.", "Quorvel", id);
  if (ExtendedMode()) title += " Расширенный режим.";
  return title;
}

// Without a manager SyncOutputs sends no commands, so a state can be displayed with no controller
// behind it. The input configuration goes first because the status fields depend on the modes it
// stores.
void CTestDlg::ShowDevice(const QVDRV_Device_t& device) {
  ShowInputsConfig(device.Profile);
  ShowStatusFields(device.HwInfo);
  SyncOutputs(ViewOf(device.HwInfo).outputBits);
  ShowReceiverAndNavigation(device.HwInfo);
  ShowStatistics(device.Stat);
  Flush();
}

int CTestDlg::GuardedRead(const std::function<int()>& read) {
  try {
    return read();
  } catch (const WorkerStopped&) {
    throw;
  } catch (const boost::thread_interrupted&) {
    throw;
  } catch (...) {
    MessageBox(kReadError, MB_OK | MB_ICONERROR, {}, GetSafeHwnd());
    // Zero counts as an unanswered read, which makes the worker read the profile again.
    return 0;
  }
}

int CTestDlg::ReadInputsConfig() {
  return GuardedRead([&] {
    if (!IsAnswered(Exchange(kInputsConfigBudget, kInputsConfigMask, false))) return 0;
    manager_->GetDeviceState(device_.get());
    ShowInputsConfig(device_->Profile);
    Flush();
    return 1;
  });
}

// Keeps inputMode and llsMode as well as showing the labels: ShowStatusFields uses them to choose
// the lamp icons and the analog texts, so a profile has to be read before the first status. With
// llsMode {1, 0, 0} the labels read "LLS №1", "AN2 (0-2.5В)" and "AN3 (0-2.5В)", and the fifth
// output box is disabled.
void CTestDlg::ShowInputsConfig(const QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  inputMode = {flags.In1Mode, flags.In2Mode, flags.In3Mode, flags.In4Mode, flags.In5Mode};
  llsMode = {flags.Lls1, flags.Lls2, flags.Lls3};
  static constexpr const char* kLls[] = {"LLS №1", "LLS №2", "LLS №3"};
  static constexpr const char* kAn[] = {"AN1 (0-2.5В)", "AN2 (0-2.5В)", "AN3 (0-2.5В)"};
  for (int i = 0; i < 3; ++i) batch_.Text(kAnLabels[i], llsMode[size_t(i)] ? kLls[i] : kAn[i]);
  // The fifth output and the first fuel-level input exclude each other.
  batch_.Enable(kOutBoxes[4], llsMode[0] == 0);
}

// Returns 1 once the status is answered and handled, and 0 when there is no answer or the dialog
// is stopping.
int CTestDlg::ReadStatus() {
  return GuardedRead([&] {
    if (!IsAnswered(Exchange(kOldestStatusBudget, kOldestStatusMask, false))) {
      ShowNoConnection();
      return 0;
    }
    if (Stopping()) return 0;
    manager_->GetDeviceState(device_.get());
    ShowStatusFields(device_->HwInfo);
    // A closing dialog starts no output command.
    if (Stopping()) {
      Flush();
      return 0;
    }
    SyncOutputs(ViewOf(device_->HwInfo).outputBits);
    // A false result means ShowNoConnection has already flushed the batch. The read still returns
    // 1, because the controller did answer.
    if (ShowReceiverAndNavigation(device_->HwInfo)) Flush();
    return 1;
  });
}

void CTestDlg::ShowStatusFields(const QVDRV_HwInfo_t& hw) {
  const HwView v = ViewOf(hw);
  DisplayBatch& batch = batch_;
  batch.Title(Title());

  // Set again with each status, because ShowNoConnection disables this box and the profile may not
  // be read again in between.
  batch.Enable(kOutBoxes[4], llsMode[0] == 0);
  for (int id : kActionControls) batch.Enable(id, true);

  for (int i = 0; i < 3; ++i) {
    const uint8_t raw = v.anRaw[i];
    batch.Text(kAnTexts[i], AnalogText(raw, llsMode[size_t(i)] != 0, StatusBit(v.llsOk, i)));
    batch.Bar(kBars[i], raw, i);
  }

  // Inverted bit: a clear bit 0 shows "да", a set one "нет".
  batch.Text(kChargeText, StatusBit(v.inputBits, 0) ? "нет" : "да");

  // Inputs 1 to 5 sit in bits 3 to 7. With inputBits 0x28, bits 3 and 5 are set, so inputs 1 and 3
  // are on. The lamp ids must be consecutive from kIn1Lamp.
  for (int i = 0; i < 5; ++i) {
    const bool on = StatusBit(v.inputBits, 3 + i);
    const bool pulse = inputMode[size_t(i)] != 0;
    batch.Icon(kIn1Lamp + i, InputLampIcon(pulse, on));
  }

  // Bit 2 wins over bit 1: 0x06 shows the broken lamp, 0x02 the lit one.
  batch.Lamp(kIgnitionLamp, StatusBit(v.inputBits, 2) ? kLampBroken : StatusBit(v.inputBits, 1) ? kLampOn : kLampOff);
  batch.Lamp(kMotionLamp, StatusBit(v.motionBits, 3) ? kLampOn : kLampOff);

  batch.Text(kReadPosText, FormatStdString("%i", int(v.mainReadPos)));
  batch.Text(kWritePosText, FormatStdString("%i", int(v.ringWritePos)));
  // The share of kOldestCapacity is rounded down: 14562 unread reports show 50%, and 29123 still
  // show 99%.
  batch.Text(kUnreadText, FormatStdString("%i (%i%%)", int(v.mainUnread), int(v.mainUnread * 100u / kOldestCapacity)));

  // The flash code lies above bit 4, so 0x20 gives 1 and 0x40 gives 2.
  switch (v.memFlags >> 5) {
    case 0: batch.Text(kFlashText, "---"); break;
    case 1: batch.Text(kFlashText, "M25P80"); break;
    case 2: batch.Text(kFlashText, "M25PE80"); break;
    default: break;  // other codes leave the text as it was
  }
  batch.Text(kFramText, StatusBit(v.framOk, 0) ? "OK" : "ERR");

  // A raw value of 100 gives 100 * 0.009765625 * 13 = 12.695, shown as "12.70 В". BatteryOff
  // parses this text back, so the number has to stay at its start.
  batch.Text(kSupplyText, FormatStdString("%0.02f В", v.extSupplyRaw * 0.009765625 * 13));
  // The same step with a factor of 4: raw 100 shows "3.91 В". The gauge below takes the unrounded
  // value.
  batch.Text(kBatteryText, FormatStdString("%0.02f В", v.batteryRaw * 0.009765625 * 4));
  const float battery = float(v.batteryRaw) * 0.009765625f * 4.0f;
  batch.Gauge(kBatteryGauge, GaugeState{battery, 0, false});
}

// The first status after opening or after a lost connection ticks the boxes from the controller.
// From then on the boxes lead, and each one that differs from its bit is sent as a command. With
// outputBits 0x08 and the first two boxes ticked, output 0 already matches and SetOutput(1, 1) is
// called.
void CTestDlg::SyncOutputs(uint8_t outputBits) {
  const HWND self = GetSafeHwnd();
  if (!outputsSynced) {
    for (int i = 0; i < 5; ++i) batch_.Check(kOutBoxes[i], StatusBit(outputBits, 3 + i));
  } else if (manager_) {
    std::array<int, 5> boxes{};
    // This runs on the worker, so the boxes are read on the window thread, all five in one go.
    RunOnGuiThread([&] {
      for (int i = 0; i < 5; ++i)
        boxes[size_t(i)] = platform::IsDlgButtonChecked(self, kOutBoxes[i]) == BST_CHECKED ? 1 : 0;
    });
    for (int i = 0; i < 5; ++i) {
      if (boxes[size_t(i)] == int(StatusBit(outputBits, 3 + i))) continue;
      Flush();  // the status is shown before its commands
      // A silent controller gets one command per status; the box still differs at the next.
      if (Stopping() || !SetOutput(i, boxes[size_t(i)])) break;
    }
  }
  outputsSynced = true;
}

bool CTestDlg::ShowReceiverAndNavigation(const QVDRV_HwInfo_t& hw) {
  const HwView v = ViewOf(hw);
  DisplayBatch& batch = batch_;
  batch.Text(kReceiverPowerText, StatusBit(v.receiverFlags, 0) ? "включено" : "выключено");
  // The antenna state is bits 1 and 2: flags 0x05 mean power on and antenna code 2.
  batch.Text(kAntennaText, AntennaText((v.receiverFlags >> 1) & 3));
  // Only the low six bits count: 0xC0 shows "ОК", while 0x41 shows "Ошибка (1)".
  const int config = v.receiverConfig & 0x3F;
  batch.Text(kReceiverConfigText, config == 0 ? std::string("ОК") : FormatStdString("Ошибка (%X)", config));
  batch.Text(kReceiverCountersText,
             FormatStdString("%i/%i/%i", v.receiverCounters[0], v.receiverCounters[1], v.receiverCounters[2]));

  ShowGsmModuleTexts(batch, v);

  // Without the navigation bit the fields queued above are dropped in favour of the no-connection
  // display, and the boxes will be ticked afresh by the next status.
  if (!StatusBit(v.navFlags, 0)) {
    ShowNoConnection();
    return false;
  }
  const NavigationColours colours = ShowNavigationTexts(batch, v, DifferentialFix::kAs3D);
  // Stored before the caller flushes, since the colour rules read both members there.
  navColour = colours.navColour;
  timeSource = colours.timeSource;
  batch.Text(kIn1CounterText, FormatStdString("%i", int(v.inCounter[0])));
  return true;
}

int CTestDlg::ReadCounters() {
  return GuardedRead([&] {
    if (!IsAnswered(Exchange(kCountersBudget, kCountersMask, false))) {
      ShowNoConnection();
      return 0;
    }
    manager_->GetDeviceState(device_.get());
    ShowStatistics(device_->Stat);
    Flush();
    return 1;
  });
}

void CTestDlg::ShowStatistics(const QVDRV_Stat_t& stat) {
  const StatView s = ViewOf(stat);
  DisplayBatch& batch = batch_;
  // runTime counts half minutes: 250 gives 125 minutes, shown as "2ч.5м.".
  const uint32_t minutes = s.runTime / 2;
  batch.Text(kRunTimeText, FormatStdString("%iч.%iм.", int(minutes / 60), int(minutes % 60)));
  batch.Text(kPowerOnsText, FormatStdString("%i/%i", s.powerOns, s.resetCount));
  batch.Text(kSimChangesText, FormatStdString("%i", s.simChanges));
  batch.Text(kSmsInText, FormatStdString("%i/%i", s.smsIn, s.smsDecoded));
  batch.Text(kSmsOutText, FormatStdString("%i", s.smsOut));
  // Traffic is shown in whole units of 1024, rounded down: 2047 shows as 1.
  batch.Text(kGprsTrafficText, FormatStdString("%i/%i", int(s.gprsIn / 1024), int(s.gprsOut / 1024)));
  batch.Text(kAuthErrorsText, FormatStdString("%i", s.authErrors));
}

// Runs on the window thread while the dialog opens and on the worker later. It flushes by itself,
// so callers need not. The title carries the message until ShowStatusFields sets the normal one
// again.
void CTestDlg::ShowNoConnection() {
  DisplayBatch& batch = batch_;
  batch.Title(kNoConnection);
  for (int id : kEmptiedTexts) batch.Text(id, "");
  for (int i = 0; i < 3; ++i) batch.Bar(kBars[i], 0, i);
  for (int lamp : {kHangUpLamp, kIgnitionLamp, kMotionLamp}) batch.Lamp(lamp, kLampOff);
  batch.Gauge(kBatteryGauge, GaugeState{0, 0, false});
  for (int i = 0; i < 5; ++i) batch.Icon(kIn1Lamp + i, kIconLampNoData);
  batch.Enable(kOutBoxes[4], false);
  for (int id : kActionControls) batch.Enable(id, false);
  // The boxes show no output; the next answer ticks them by the controller again.
  for (int box : kOutBoxes) batch.Check(box, false);
  // Makes the next status tick the boxes from the controller. Otherwise the boxes just cleared
  // would be taken as the user's wish and switch the outputs off.
  outputsSynced = false;
  Flush();
}

}  // namespace qv
