// The worker of the GSM diagnostics dialog: a status read per cycle, then at
// most one pending action and the statistics to clear, with 300 ms pauses at
// which an interruption ends it.
#include <boost/chrono.hpp>

#include "common/debug_trace.h"
#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/tlmetry_args.h"
#include "diagnostics/unwaited_exchange_notices.h"
#include "engine/cmd_params.h"
#include "link/connection_manager.h"
#include "link/exchange_result.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

// An interruptible pause; an interruption ends the worker here.
void Pause() { boost::this_thread::sleep_for(boost::chrono::milliseconds(kWorkerPauseMs)); }

// Clears the request when it still holds the action that just ran.
void Clear(std::atomic<int32_t>& pending, int32_t action) { pending.compare_exchange_strong(action, kNoAction); }

}  // namespace

void CQV3TestDlg::WorkerThread() {
  try {
    if (ids_.refreshAtStart && manager_->GetCurrentDeviceIndex() != kComDeviceIndex) pendingAction = kActionRefresh;
    for (;;) {
      const bool ok = manager_->GetCurrentDeviceIndex() == kComDeviceIndex ? ReadStatus() != 0 : true;
      Pause();
      if (!ok) continue;
      if (stopGprs_) Exchange(kCommandBudget, kGprsFreezeMask, true);

      const int32_t action = pendingAction;
      if ((action >= 2 && action <= 8) || (action == kActionReboot && ids_.reboot)) {
        if (RunActionStep(action)) Clear(pendingAction, action);
      } else if (action == kActionRefresh) {
        if (ids_.refreshDisablesButton) EnableWindow(GetDlgItem(kRefreshButton), false);
        const int read = ReadStatus();
        if (read) Clear(pendingAction, action);
        if (ids_.refreshDisablesButton) EnableWindow(GetDlgItem(kRefreshButton), true);
      } else if (action == kActionOdometer && ids_.odometer) {
        int32_t expected = action;
        if (pendingAction.compare_exchange_strong(expected, kNoAction)) RunActionStep(action);
      }
      Pause();

      const uint32_t bits = ClrStatFlags;
      if (bits && ClearStatistics(bits)) ClrStatFlags.fetch_and(~bits);
      Pause();
    }
  } catch (const boost::thread_interrupted&) {
  }
  workerActive_ = false;
}

int32_t CQV3TestDlg::Exchange(int32_t budget, uint32_t mask, bool showErrors) {
  const bool prompt = !keyPromptRefused_;
  const UnwaitedExchangeNotices notices(manager_->NotifyWindow());
  const int32_t result = manager_->Execute(budget, mask, {.showErrors = showErrors, .allowKeyPrompt = prompt});
  if (prompt && result == kExchangeAuthFailed) keyPromptRefused_ = true;
  // An exchange that Close cut short (unanswered, link/exchange_interrupt.h)
  // shows nothing of its own: the worker ends here.
  boost::this_thread::interruption_point();
  return result;
}

int CQV3TestDlg::ReadStatus() {
  try {
    if (!IsAnswered(Exchange(kStatusBudget, kStatusMask, false))) {
      ShowNoConnection();
      return 0;
    }
    manager_->GetDeviceState(device_.get());
    ShowDevice(*device_, manager_->GetDeviceModel());
    return 1;
  } catch (const boost::thread_interrupted&) {
    throw;
  } catch (...) {
    MessageBox(kControllerErrorText, MB_OK | MB_ICONERROR, {}, GetSafeHwnd());
    return 0;
  }
}

bool CQV3TestDlg::SetOutput(int field, int value) {
  QVDRV_CmdParams_t params{};
  manager_->GetCommandParams(&params);
  SetOutputArgs(params, field, value, ids_.outputBoxes.size() == 8);
  manager_->SetCommandParams(params);
  return IsAnswered(Exchange(kCommandBudget, kSetTlmetryMask, true));
}

bool CQV3TestDlg::SyncOutputs(uint8_t outputBits, uint8_t motionBits) {
  const std::vector<int>& kBoxes = ids_.outputBoxes;
  const int count = int(kBoxes.size());
  // OUT1..OUT5 are outputBits 3..7, OUT6..OUT8 motionBits 0..2.
  const uint32_t states = uint32_t(outputBits >> 3) | uint32_t(motionBits & 0x07) << 5;
  const HWND self = GetSafeHwnd();
  bool answered = true;
  if (!outputsSynced) {
    for (int i = 0; i < count; ++i) batch_.Check(kBoxes[size_t(i)], (states >> i) & 1);
    Flush();
  } else {
    std::vector<int> boxes(size_t(count), 0);
    RunOnGuiThread([&] {
      for (int i = 0; i < count; ++i) {
        boxes[size_t(i)] = platform::IsDlgButtonChecked(self, kBoxes[size_t(i)]) == BST_CHECKED ? 1 : 0;
      }
    });
    for (int i = 0; i < count; ++i) {
      const int bit = (states >> i) & 1;
      if (i == 0 && ids_.traceFirstOutput) DebugTrace("%i %i", boxes[0], bit);
      if (boxes[size_t(i)] == bit) continue;
      // A silent controller gets one command per status: the next status sends again.
      if (!SetOutput(i, boxes[size_t(i)])) {
        answered = false;
        break;
      }
    }
  }
  outputsSynced = true;
  return answered;
}

}  // namespace qv
