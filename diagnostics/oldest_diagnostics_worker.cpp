// The worker of the oldest model's diagnostics dialog: the profile read when
// not configured, then the status and statistics reads, GprsFreeze, at most
// one pending action and one statistics clear, each followed by a wait of
// 300 ms on the stop event.
#include <cstdlib>
#include <string>

#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/tlmetry_args.h"
#include "diagnostics/unwaited_exchange_notices.h"
#include "engine/cmd_params.h"
#include "engine/send_cmd.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "link/thread_joins.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/oldest_diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::oldest_diag;

namespace {

constexpr int32_t kActionBudget = 500;
constexpr uint32_t kGprsFreezeMask = 0x400000;
constexpr uint32_t kSetTlmetryMask = 0x100;
// Below this voltage BatteryOff treats the supply as absent and warns that the controller will
// switch off.
constexpr double kSupplyPresentVolts = 6.0;

}  // namespace

void CTestDlg::StartWorker() {
  if (!manager_) return;
  // Set before the thread starts, so that a close arriving at once leaves the end message to the
  // worker.
  workerActive_ = true;
  worker_ = boost::thread([this] { WorkerThread(); });
}

// Leaves the stop event set; whoever starts a worker again must reset it first.
void CTestDlg::StopWorker() {
  stopEvent.Set();
  qv::StopWorker(worker_);
}

bool CTestDlg::Wait() { return stopEvent.Wait(kOldestWaitMs); }

// Polls until stopped. A fully answered cycle has five waits, so it takes at least 1.5 s. A failed
// profile read is tried again after one wait, with no status read or action in between.
void CTestDlg::WorkerThread() {
  try {
    bool configured = false;
    for (;;) {
      if (!configured) {
        if (Stopping()) break;
        if (ReadInputsConfig() > 0)
          configured = true;
        else
          ShowNoConnection();
      }
      if (Wait()) break;
      if (!configured) continue;
      if (Stopping()) break;
      if (ReadStatus() <= 0) {
        configured = false;
        continue;
      }
      if (Wait()) break;
      if (Stopping()) break;
      // The cycle goes on to the pending action even so; the profile is read again at the start of
      // the next one.
      if (ReadCounters() <= 0) configured = false;
      if (Wait()) break;
      if (stopGprs_) Exchange(kActionBudget, kGprsFreezeMask, true);
      RunPendingAction();
      if (Wait()) break;
      const uint32_t bits = ClrStatFlags;
      // Removes just the bits that were sent: if 0x1 was sent and 0x4 was clicked meanwhile, 0x4
      // stays. Without an answer the bits remain for the next cycle.
      if (bits && ClearStatistics(bits)) ClrStatFlags.fetch_and(~bits);
      if (Wait()) break;
    }
  } catch (const WorkerStopped&) {
  } catch (const boost::thread_interrupted&) {
  }
  // Cleared before closeRequested is read, while the close handler sets closeRequested before it
  // reads this flag. Whichever thread comes second sees the other's change, so the end message is
  // posted.
  workerActive_ = false;
  // Posted, so that the dialog's end can wait for this thread's.
  if (closeRequested) PostMessage(GetSafeHwnd(), WM_QV_END_DIALOG, 0, 0);
}

// Runs one exchange for the reads and commands. Throws WorkerStopped when it failed during a stop,
// so callers never treat that as a silent controller.
int32_t CTestDlg::Exchange(int32_t budget, uint32_t mask, bool showErrors) {
  const bool prompt = !keyPromptRefused_;
  const UnwaitedExchangeNotices notices(manager_->NotifyWindow());
  const int32_t result = manager_->Execute(budget, mask, {.showErrors = showErrors, .allowKeyPrompt = prompt});
  // After one failed authorisation with the prompt allowed, this dialog's later exchanges no
  // longer ask for the key.
  if (prompt && result == kExchangeAuthFailed) keyPromptRefused_ = true;
  // An exchange the stop cut short shows nothing of its own.
  if (!IsAnswered(result) && Stopping()) throw WorkerStopped{};
  return result;
}

void CTestDlg::RunPendingAction() {
  uint64_t taken = actionRequest_;
  const int32_t action = ActionOf(taken);
  // kOldestNoAction is -1 and falls below the range, so an idle cycle returns here.
  if (action < kActionResetCounter || action > kActionMelody) return;
  // A button pressed during the step is not lost, even the same one again.
  if (RunAction(action))
    actionRequest_.compare_exchange_strong(taken, (taken & 0xFFFFFFFF00000000u) | uint32_t(kOldestNoAction));
}

bool CTestDlg::RunAction(int32_t action) {
  switch (action) {
    case kActionResetCounter: return ResetCounter();
    case kActionDeleteReports: return DeleteReports();
    case kActionBatteryOff: return BatteryOff();
    case kActionCall:
    case kActionMelody: {
      std::string number;
      int32_t melody = 0;
      {
        // Copied under the lock and released before the exchange, so a click in the window does
        // not wait for the controller.
        std::lock_guard<std::mutex> lock(requestLock_);
        number = requestedNumber_;
        melody = requestedMelody_;
      }
      // The combo counts from 0 and the melody numbers from 1: the first entry is melody 1.
      return action == kActionCall ? CallOrPlay(1, number, 0) : CallOrPlay(0, {}, melody + 1);
    }
    default: return false;
  }
}

bool CTestDlg::ResetCounter() {
  QVDRV_CmdParams_t params{};
  // The parameters are shared by the commands, so the current ones are fetched and just the needed
  // fields changed.
  manager_->GetCommandParams(&params);
  SetCounterResetArgs(params, 1);
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kActionBudget, kSetTlmetryMask, true));
}

bool CTestDlg::DeleteReports() {
  // Fetches the manager's latest state, so that PointSet takes the newest write position it holds.
  manager_->GetDeviceState(device_.get());
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.PointSet = device_->HwInfo.RingWrite;
  params.AckCount = 0;
  manager_->SetCommandParams(params);
  SendCmd(manager_->GetContext(), int32_t(kAckPointsMask));
  // Success here means the command was written to the port; no answer is awaited.
  return manager_->WriteToPort();
}

bool CTestDlg::BatteryOff() {
  // Parses the displayed supply, "12.70 В" giving 12.7. An empty field gives 0 and so the question
  // for a missing supply.
  const double supply = std::atof(GetDlgItemText(kSupplyText).c_str());
  const char* question = supply < kSupplyPresentVolts ? kBatteryOffOnlyPowerQuestion : kBatteryOffWithSupplyQuestion;
  // A refusal returns true to clear the request; false would bring the question back in the next
  // cycle.
  if (MessageBox(question, MB_YESNO | MB_ICONWARNING, {}, GetSafeHwnd()) != IDYES) return true;
  return IsAnswered(Exchange(kActionBudget, kBatteryOffMask, true));
}

bool CTestDlg::CallOrPlay(int kind, const std::string& number, int melody) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  if (kind == 0) {
    params.Melody = uint8_t(melody % 100);
    params.Volume = uint8_t(voiceVolume_ & 0xFF);
    manager_->SetCommandParams(params);
    return IsAnswered(Exchange(kActionBudget, kMelodyMask, true));
  }
  const bool international = !number.empty() && number[0] == '+';
  // The digits live until the exchange has packed them.
  const std::string digits = international ? number.substr(1) : number;
  // Bit 0 marks a number typed with a plus: "+123" sends the digits 123 with the bit set. It is
  // cleared otherwise, as the fetched flags may still hold it from an earlier call.
  params.TlmFlags = uint8_t((params.TlmFlags & ~0x01) | (international ? 0x01 : 0x00));
  QVDRV_CmdPointers_t pointers = manager_->GetCommandPointers();
  pointers.CallNumber = digits.c_str();
  manager_->SetCommandParams(params, pointers);
  bool answered = false;
  // Exchange can throw when the dialog stops, and digits dies with this function, so the pointer
  // is withdrawn on that path too.
  try {
    answered = IsAnswered(Exchange(kActionBudget, kCallMask, true));
  } catch (...) {
    ForgetCallNumber();
    throw;
  }
  ForgetCallNumber();
  return answered;
}

bool CTestDlg::ClearStatistics(uint32_t bits) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  params.ClrStatMask = bits;
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kClrStatBudget, kClrStatMask, true));
}

// No pointer to the digits outlives them.
void CTestDlg::ForgetCallNumber() {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  QVDRV_CmdPointers_t pointers = manager_->GetCommandPointers();
  pointers.CallNumber = nullptr;
  manager_->SetCommandParams(params, pointers);
}

// Uses the same command mask as ResetCounter; the arguments set here make it an output command. A
// false result ends the caller's loop for this status.
bool CTestDlg::SetOutput(int output, int state) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  SetOutputArgs(params, output, state);
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kActionBudget, kSetTlmetryMask, true));
}

}  // namespace qv
