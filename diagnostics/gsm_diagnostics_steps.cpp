// The service actions of the GSM diagnostics dialog as its worker runs them:
// each copies the command parameters, changes only its own fields, writes
// them back and runs one exchange (delete reports writes its frame itself).
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/odometer_dialog.h"
#include "diagnostics/tech_requests.h"
#include "diagnostics/tlmetry_args.h"
#include "engine/cmd_params.h"
#include "engine/send_cmd.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

constexpr const char* kBatteryOffNoSupply =
    "Отключение резервного аккумулятора приведет к выключению контроллера. Включить контроллер можно будет только "
    "подав на него внешнее питание. Продолжить?";
constexpr const char* kBatteryOffWithSupply =
    "Присутствует внешнее питание контроллера. Контроллер выключится только после отключения внешнего питания. "
    "Включить контроллер можно будет только подав на него внешнее питание. Продолжить?";
constexpr const char* kDirectAccessDone =
    "Навигационный приемник в прямом доступе. Программа конфигурирования будет закрыта.";
constexpr const char* kRebootDone = "Будет произведена перезагрузка контроллера. Подождите.";

// Compared with the supply voltage on display: 5.99 counts as running on the battery, 6.00 as
// external supply present.
constexpr double kSupplyPresentVolts = 6.0;

}  // namespace

// Without a manager the answer is false, the same as for a controller on the COM port.
bool CQV3TestDlg::ServerDeviceCurrent() const {
  return manager_ && manager_->GetCurrentDeviceIndex() != kComDeviceIndex;
}

// Needs a manager. The state is copied afresh because the decision depends on the controller's
// HwInfo as well as its model. When this is false the steps return true, which drops the request;
// false would leave it pending although it can never be sent.
bool CQV3TestDlg::TechRequestSent(uint8_t kind) {
  manager_->GetDeviceState(device_.get());
  return TechKindSent(manager_->GetDeviceModel(), device_->HwInfo, kind);
}

// The result decides the fate of the request: true ends it, false leaves it pending. Unknown
// actions count as done so that they cannot stay pending.
bool CQV3TestDlg::RunActionStep(int32_t action) {
  switch (action) {
    case kActionDeleteMain: return DeleteReports(0);
    case kActionDeleteAux: return DeleteReports(1);
    case kActionBatteryOff: return BatteryOff();
    case kActionResetIn1:
    case kActionResetIn1 + 1:
    // Maps actions 4, 5 and 6 to inputs 1, 2 and 3: action 5 gives 5 - 4 + 1 = 2.
    case kActionResetIn1 + 2: return ResetCounter(action - kActionResetIn1 + 1);
    case kActionDirectAccess: return DirectAccess();
    case kActionReboot: return Reboot();
    case kActionOdometer: return !ids_.odometer || SetOdometer();
    default: return true;
  }
}

bool CQV3TestDlg::ResetCounter(int input) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  // Dialogs with eight output boxes need different arguments, hence the size test.
  SetCounterResetArgs(params, input, ids_.outputBoxes.size() == 8);
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kCommandBudget, kSetTlmetryMask, true));
}

// The frame is built on the COM link's context and written to the COM port:
// a controller reached through the server is left alone.
bool CQV3TestDlg::DeleteReports(int server) {
  // Returning true drops the request.
  if (ServerDeviceCurrent()) return true;
  manager_->GetDeviceState(device_.get());
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.AckCount = 0;
  // The write position is read just before, so that the frame names the ring's present end and not
  // that of an older status. AckTail chooses the reader: 0 main, 1 aux.
  params.PointSet = device_->HwInfo.RingWrite;
  params.AckTail = uint8_t(server);
  manager_->SetCommandParams(params);
  SendCmd(manager_->GetContext(), int32_t(kAckPointsMask));
  // No Exchange runs here, so the result tells about the write to the port and not about an answer
  // of the controller.
  return manager_->WriteToPort();
}

// The question is asked here, on the worker, and depends on the voltage last shown. Declining ends
// the request. An unanswered exchange leaves it pending, and a repeated step asks again.
bool CQV3TestDlg::BatteryOff() {
  const double volts = GetWindowTextNumber(GetDlgItem(kSupplyText));
  const char* question = volts < kSupplyPresentVolts ? kBatteryOffNoSupply : kBatteryOffWithSupply;
  if (MessageBox(question, MB_ICONWARNING | MB_YESNO, {}, GetSafeHwnd()) != IDYES) return true;
  return IsAnswered(Exchange(kCommandBudget, kBatteryOffMask, true));
}

bool CQV3TestDlg::DirectAccess() {
  if (!TechRequestSent(kTechDirectAccess)) return true;
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.TechPrmReq = kTechDirectAccess;
  manager_->SetCommandParams(params);
  if (!IsAnswered(Exchange(kCommandBudget, kGetTechPrmMask, true))) return false;
  MessageBox(kDirectAccessDone, MB_OK, {}, GetSafeHwnd());
  // Set before the close is requested, because the caller reads it once DoModal returns.
  // RequestClose hands over to another thread, since the worker running this step cannot wait for
  // its own end.
  exitRequested = 1;
  RequestClose();
  return true;
}

bool CQV3TestDlg::Reboot() {
  if (!TechRequestSent(kTechReboot)) return true;
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.TechPrmReq = kTechReboot;
  manager_->SetCommandParams(params);
  if (!IsAnswered(Exchange(kCommandBudget, kGetTechPrmMask, true))) return false;
  // Shown after the controller has answered; the worker stands still until the message is
  // dismissed.
  MessageBox(kRebootDone, MB_OK, {}, GetSafeHwnd());
  return true;
}

bool CQV3TestDlg::SetOdometer() {
  if (!TechRequestSent(kTechSetOdometer)) return true;
  int32_t value = 0;
  {
    // The kind is checked first, so the user is not asked for a value that cannot be sent. The
    // block ends the input dialog before the exchange starts, and cancelling it ends the request.
    // The value travels in TechPrmWord beside the kind, with twice the budget of the other steps.
    CQV3TestOdometrDlg odometer(GetSafeHwnd());
    if (odometer.DoModal() != IDOK) return true;
    value = odometer.odometerValue;
  }
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.TechPrmWord = uint32_t(value);
  params.TechPrmReq = kTechSetOdometer;
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kOdometerBudget, kGetTechPrmMask, true));
}

// Bits may be dropped from the pending set only after true; after false they have to be sent
// again.
bool CQV3TestDlg::ClearStatistics(uint32_t bits) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.ClrStatMask = bits;
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kClrStatBudget, kClrStatMask, true));
}

}  // namespace qv
