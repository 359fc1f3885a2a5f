/*
 * Shows the progress of work done elsewhere, driven by messages alone. Each progress message
 * refreshes the bar, the counter text and a tick stamp; a one-second timer compares that stamp
 * with the time-out. All endings run through one closing step that stops the timer, and the button
 * and the time-out also tell the owner to abort first.
 */
#include "tools/progress_dialog.h"

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/tick_count.h"
#include "platform/user_messages.h"
#include "platform/value_controls.h"
#include "resources/progress_template.h"

namespace qv {

using namespace platform;
namespace res = resources;

std::string ProgressCounterText(int32_t done, int32_t total, const std::string& unitSuffix) {
  return std::to_string(done) + unitSuffix + " / " + std::to_string(total) + unitSuffix;
}

CReportProcessDlg::CReportProcessDlg(std::string title, std::string message, std::string unitSuffix, bool cancelEnabled,
                                     uint32_t timeoutMs, HWND owner)
    : CDialog(res::ProgressDialog(), owner),
      owner_(owner),
      title_(std::move(title)),
      message_(std::move(message)),
      unitSuffix_(std::move(unitSuffix)),
      cancelEnabled_(cancelEnabled),
      timeoutMs_(timeoutMs) {
  OnMessage(WM_QV_PROGRESS, &CReportProcessDlg::OnProgress);
  OnMessage(WM_QV_PROGRESS_CLOSE, &CReportProcessDlg::OnProgressClose);
  OnMessage(WM_TIMER, &CReportProcessDlg::OnTimer);
  OnClicked(res::kProgressAbortButton, &CReportProcessDlg::OnBnClickedAbort);
}

BOOL CReportProcessDlg::OnInitDialog() {
  const HWND self = GetSafeHwnd();
  ProgressSetStep(self, res::kProgressBar, 1);
  SetWindowText(title_);
  SetDlgItemText(res::kProgressMessage, message_);
  EnableWindow(GetDlgItem(res::kProgressAbortButton), cancelEnabled_);
  // Without a live owner the dialog ends here, before any notice is sent or the timer starts.
  if (!IsWindow(owner_)) {
    Close();
    return TRUE;
  }
  // Stamped before the timer starts; a stamp left at 0 could look like an expired time-out on the
  // first tick.
  lastProgressTick_ = GetTickCount();
  SendMessage(owner_, WM_QV_PROGRESS_NOTIFY, HwndToWParam(self), 0);
  SetTimer(kProgressWatchdogTimer, kProgressWatchdogPeriodMs);
  return TRUE;
}

LRESULT CReportProcessDlg::OnProgress(WPARAM wParam, LPARAM lParam) {
  lastProgressTick_ = GetTickCount();
  const uint32_t done = static_cast<uint32_t>(wParam);
  const int32_t total = static_cast<int32_t>(static_cast<uint32_t>(lParam));
  const HWND self = GetSafeHwnd();
  // Range and position are both divided by three, so 150 of 300 sets position 50 in 0..100; the
  // counter text keeps the full numbers.
  ProgressSetRange(self, res::kProgressBar, 0, total / 3);
  lastTotal_ = total;
  ProgressSetPos(self, res::kProgressBar, static_cast<int>(done / 3));
  SetDlgItemText(res::kProgressCounter, ProgressCounterText(static_cast<int32_t>(done), total, unitSuffix_));
  return 0;
}

LRESULT CReportProcessDlg::OnProgressClose(WPARAM, LPARAM) {
  Close();
  return 0;
}

LRESULT CReportProcessDlg::OnTimer(WPARAM, LPARAM) {
  // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x100 gives 512 ms.
  if (static_cast<uint32_t>(GetTickCount() - lastProgressTick_) > timeoutMs_) {
    NotifyAbort();
    Close();
  }
  return 0;
}

void CReportProcessDlg::OnBnClickedAbort() {
  NotifyAbort();
  Close();
}

void CReportProcessDlg::NotifyAbort() const {
  if (IsWindow(owner_)) SendMessage(owner_, WM_QV_PROGRESS_NOTIFY, 0, 1);
}

void CReportProcessDlg::Close() {
  KillTimer(kProgressWatchdogTimer);
  EndDialog(IDOK);
}

}  // namespace qv
