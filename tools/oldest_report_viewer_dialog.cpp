/*
 * Adapts the shared report viewer to one report layout and adds saving in the dispatch format and
 * a shutdown of its own. A close request sets closeFlag_ and wakes the worker; the worker posts
 * the end message as it finishes, and the handler stops the viewer before ending the dialog. If
 * reading finishes without a close request, closeFlag_ is false and the window stays open.
 */
#include "tools/oldest_report_viewer_dialog.h"

#include <filesystem>

#include "link/exchange_interrupt.h"
#include "link/thread_joins.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "resources/report_dialog.h"
#include "tools/report_files.h"

namespace qv {

using namespace platform;
namespace res = resources;

CReportDlg::CReportDlg(QVDRVManager* manager, HWND parent)
    : CReportViewerFrame(res::kOldestReportDialog, EndStyle::kOkAfterPause,
                         Listing{ReportLayout::kOldest, INT32_MAX, true, true, 1}, manager, parent) {
  OnClicked(res::kSaveDolmetButton, &CReportDlg::OnBnClickedSaveDolmet);
  OnMessage(WM_CLOSE, &CReportDlg::OnClose);
  OnMessage(WM_QV_END_DIALOG, &CReportDlg::OnEndDialogMessageOk);
}

// Stopping here, before the base destructor runs, keeps the WorkerEnded override and closeFlag_
// alive while the worker may still use them.
CReportDlg::~CReportDlg() { StopViewer(); }

// The close paths only raise the events; an exchange in flight ends at once
// unanswered, so that the reading ends within its page.
void CReportDlg::OnBnClickedClose() {
  // Set before the events: a worker woken first could reach WorkerEnded, find the flag false and
  // post no end message.
  closeFlag_ = true;
  stop_.Set();
  cancel_.Set();
  InterruptExchange(worker_);
}

LRESULT CReportDlg::OnClose(WPARAM, LPARAM) {
  const HWND progress = ProgressWindow();
  if (IsWindow(progress)) SendMessage(progress, WM_QV_PROGRESS_CLOSE, 0, 0);
  cancel_.Set();
  return CDialog::DefWindowProc(WM_CLOSE, 0, 0);
}

void CReportDlg::WorkerEnded() {
  CloseAllProgress();
  // Posted, not sent, because the handler waits for this worker to end.
  if (closeFlag_) PostMessage(self_, WM_QV_END_DIALOG, IDOK, 0);
}

// Ends the dialog only once no worker runs, 50 ms after the message, with IDOK.
LRESULT CReportDlg::OnEndDialogMessageOk(WPARAM, LPARAM) {
  StopViewer();
  Sleep(kEndDialogPauseMs);
  EndDialog(IDOK);
  return 0;
}

void CReportDlg::OnBnClickedSaveDolmet() {
  const int64_t id = ControllerId();
  FileDialogOptions options;
  options.owner = self_;
  options.initial = DolmetFileName(std::filesystem::current_path().string(), id, SystemWritingTimes().local);
  options.default_ext = DolmetExtension(id);
  options.filter = DolmetFilter(id);
  options.overwrite_prompt = true;
  const auto path = GetSaveFileName(options);
  if (path) WriteDolmetFile(*path);
}

bool CReportDlg::WriteDolmetFile(const std::string& path) {
  const std::vector<QVDRV_Point_t> points = Points();
  return WriteReportFile(path, DolmetFile(points, ControllerId(), offsetMinutes_), self_);
}

}  // namespace qv
