/*
 * Runs the export dialog on three threads. The window thread handles the buttons and only sets
 * events or starts threads; the worker asks for the number of new reports in a loop and exports
 * when asked; a close thread stops the worker, waits for it and then posts the end of the dialog.
 * The worker's exporter is a local object of its thread, so the others reach it only through
 * exporter_ under exporterMutex_.
 */
#include "tools/report_export_dialog.h"

#include <filesystem>
#include <system_error>

#include "common/format_std_string.h"
#include "link/connection_manager.h"
#include "link/exchange_interrupt.h"
#include "link/thread_joins.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/user_messages.h"
#include "resources/export_dialog.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

// Only the stop event is truly waited for; the export event is polled at this interval, so a click
// is noticed within about 10 ms.
constexpr int kEventPollMs = 10;

// The folder's attributes can be read.
bool FolderExists(const std::string& folder) {
  std::error_code error;
  // The overload with an error code reports an unreadable path as false instead of throwing.
  return !folder.empty() && std::filesystem::exists(folder, error);
}

}  // namespace

CExportRepotsDlg::CExportRepotsDlg(std::string inboxFolder, QVDRVManager* manager, HWND parent)
    : CToolFrame(res::kExportDialog, EndStyle::kWithResult, parent),
      inboxFolder_(std::move(inboxFolder)),
      manager_(manager) {
  OnClicked(res::kExportButton, &CExportRepotsDlg::OnExport);
  OnClicked(res::kInboxBrowseButton, &CExportRepotsDlg::OnBrowse);
  OnMessage(WM_QV_POINTS, &CExportRepotsDlg::OnPoints);
}

// The close thread is joined first because it joins worker_ itself; two threads must not join the
// same one at once.
CExportRepotsDlg::~CExportRepotsDlg() {
  stop_.Set();
  {
    std::lock_guard lock(exporterMutex_);
    if (exporter_) exporter_->Stop();
  }
  JoinServing(closer_);
  JoinServing(worker_);
}

std::string CExportRepotsDlg::GetInboxFolder() const {
  std::lock_guard lock(folderMutex_);
  return inboxFolder_;
}

BOOL CExportRepotsDlg::OnInitDialog() {
  // Must be set before the worker starts, since the worker passes it to its exporter as the owner
  // window.
  self_ = GetSafeHwnd();
  const std::string folder = GetInboxFolder();
  SetDlgItemText(res::kInboxFolderEdit, folder);
  EnableWindow(GetDlgItem(res::kExportButton), FolderExists(folder));
  worker_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

// ---- window thread ----

void CExportRepotsDlg::OnExport() { export_.Set(); }

void CExportRepotsDlg::OnBrowse() {
  const auto chosen = BrowseForFolder(self_, kInboxPickerTitle, GetInboxFolder());
  if (!chosen || chosen->empty()) return;
  {
    // The worker reads the folder during an export, through GetInboxFolder and the same lock.
    std::lock_guard lock(folderMutex_);
    inboxFolder_ = *chosen;
  }
  SetDlgItemText(res::kInboxFolderEdit, *chosen);
  EnableWindow(GetDlgItem(res::kExportButton), true);
}

LRESULT CExportRepotsDlg::OnPoints(WPARAM read, LPARAM total) {
  SetDlgItemText(res::kExportStateText,
                 FormatStdString("Считано точек: %i/%i", static_cast<int>(read), static_cast<int>(total)));
  return 1;
}

void CExportRepotsDlg::OnBnClickedClose() {
  // A second close request finds the flag already set and starts no second thread. The waiting is
  // left to a thread because the worker sends messages to this window, and a blocked window thread
  // couldn't answer them.
  if (closing_.exchange(true)) return;
  closer_ = boost::thread([this] { CloseThread(); });
}

// ---- close thread ----

void CExportRepotsDlg::CloseThread() {
  bool interrupt;
  {
    // The worker tests stop_ and sets exporting_ under this same lock, so an export is either seen
    // here as running or never begins.
    std::lock_guard lock(exporterMutex_);
    stop_.Set();
    // A reading ends after its page and what was read is written and
    // acknowledged; a status exchange, or an export that cannot acknowledge
    // anything, ends at once.
    if (exporter_) exporter_->Stop();
    interrupt = !exporting_ || (manager_ && manager_->IsServerDeviceSelected());
  }
  if (interrupt) InterruptExchange(worker_);
  if (worker_.joinable()) worker_.join();
  Sleep(kExportClosePauseMs);
  // Posted rather than sent, so this thread can finish while the window thread ends the dialog.
  PostMessage(self_, WM_QV_END_DIALOG, IDCANCEL, 0);
}

// ---- worker ----

bool CExportRepotsDlg::WaitStopOrExport(int ms) const {
  for (int waited = 0; waited < ms; waited += kEventPollMs) {
    if (stop_.IsSet() || export_.IsSet()) return true;
    // Serves as the pause between polls too: 500 ms makes at most 50 rounds, and a stop cuts a
    // round short.
    if (stop_.Wait(kEventPollMs)) return true;
  }
  return stop_.IsSet() || export_.IsSet();
}

void CExportRepotsDlg::EnableButtons(bool enable) const {
  EnableWindow(GetDlgItem(res::kInboxBrowseButton), enable);
  EnableWindow(GetDlgItem(res::kExportButton), enable);
}

void CExportRepotsDlg::Export(CReportExporter& exporter) {
  EnableButtons(false);
  // The order protects the reports: they are acknowledged only after they were read and are in a
  // file, so a failure in either step leaves them unread in the controller.
  if (exporter.ReadNewPoints(-1) && exporter.WriteLxFile(GetInboxFolder())) exporter.ConfirmPointsRead();
  EnableButtons(true);
  ++exportsDone_;
  // The event stays set until it is reset by hand; without this the next cycle would export again.
  export_.Reset();
}

void CExportRepotsDlg::WorkerThread() {
  CReportExporter exporter(manager_, self_);
  if (nameClock_) exporter.SetNameClock(nameClock_);
  if (writingClock_) exporter.SetWritingClock(writingClock_);
  {
    std::lock_guard lock(exporterMutex_);
    exporter_ = &exporter;
  }
  try {
    for (;;) {
      const int32_t count = exporter.GetNewReportCount();
      SetDlgItemText(res::kExportStateText,
                     count == -1 ? std::string(kNoControllerText) : FormatStdString("Новых отчетов: %i", count));
      WaitStopOrExport(kExportCycleMs);
      {
        std::lock_guard lock(exporterMutex_);
        if (stop_.IsSet()) break;
        exporting_ = export_.IsSet();
      }
      // Only this thread writes exporting_, so it can read its own value without the lock.
      if (exporting_) Export(exporter);
      {
        std::lock_guard lock(exporterMutex_);
        exporting_ = false;
        // Closing: no exchange after the acknowledgement, whose bytes the
        // next write's flush would discard.
        if (stop_.IsSet()) break;
      }
    }
  } catch (const boost::thread_interrupted&) {
  }
  exporter.Stop();
  // The pointer is cleared before the local exporter is destroyed, so the closing side can't call
  // Stop on a dead object.
  std::lock_guard lock(exporterMutex_);
  exporter_ = nullptr;
}

}  // namespace qv
