/*
 * Shows what arrives on the serial port as live text and saves it on request. The thread started
 * in OnInitDialog polls the port, converts each batch and passes it to Append on the window
 * thread, where text_ and the edit are used. Closing stops that thread before the dialog ends.
 */
#include "tools/console_dialog.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <limits>
#include <memory>

#include "common/file_io.h"
#include "link/serial_port.h"
#include "link/thread_joins.h"
#include "platform/codepage.h"
#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"
#include "tools/console_text.h"

namespace qv {

using namespace platform;
namespace res = resources;

namespace {

std::string CurrentFolder() {
  char path[4096];
  return ::getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

}  // namespace

std::string ConsoleLogName(const std::string& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char name[64];
  // tm_mon counts from 0, hence the + 1: 5 March, 14:07:09 gives 0305-140709.log.
  std::snprintf(name, sizeof name, "%02d%02d-%02d%02d%02d.log", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
  return JoinPath(folder, name);
}

CLogDlg::CLogDlg(CSerialPort& port, HWND parent)
    : CToolFrame(res::kConsoleDialog, EndStyle::kWithResult, parent), port_(port) {
  OnClicked(res::kConsoleClearButton, &CLogDlg::OnClear);
  OnClicked(res::kConsoleSaveButton, &CLogDlg::OnSave);
}

// Covers a dialog destroyed without its close button: the reader uses port_ and text_ and must
// stop before they go.
CLogDlg::~CLogDlg() { StopWorker(reader_); }

BOOL CLogDlg::OnInitDialog() {
  // Set before the reader starts, because Append needs it.
  self_ = GetSafeHwnd();
  reader_ = boost::thread([this] { WorkerThread(); });
  return TRUE;
}

void CLogDlg::OnBnClickedClose() {
  StopWorker(reader_);
  EndDialog(IDOK);
}

void CLogDlg::OnClear() { SetDlgItemText(res::kConsoleEdit, ""); }

void CLogDlg::WorkerThread() {
  auto buffer = std::make_unique<uint8_t[]>(kConsoleReadBuffer);
  try {
    for (;;) {
      if (port_.IsOpen()) {
        size_t n = 0;
        try {
          n = port_.ReadRaw(kConsoleIdleMs, buffer.get(), kConsoleReadBuffer);
        } catch (...) {
          n = 0;
        }
        // A read cut short by the close is dropped.
        if (n > 0 && !boost::this_thread::interruption_requested()) {
          const std::string text = ConsoleTextOf(buffer.get(), n);
          if (!text.empty()) RunOnGuiThread([&] { Append(text); });
        }
      }
      // Keeps a closed port from being polled without rest, and is an interruption point at which
      // a stop request ends the loop.
      boost::this_thread::sleep_for(boost::chrono::milliseconds(kConsolePauseMs));
    }
  } catch (const boost::thread_interrupted&) {
  }
}

void CLogDlg::Append(const std::string& text) {
  // The edit's present text goes in too, so that changes typed by the user are taken over before
  // the limit is applied.
  const ConsoleText::EditChange change = text_.Append(GetDlgItemText(res::kConsoleEdit), text, kConsoleTextLimit);
  if (change.cutCharacters > 0 || !change.cutReplacement.empty()) {
    // With 32760 characters held and 20 received, the limit of 32768 makes the 12 oldest go; an
    // empty replacement just deletes them.
    EditSetSel(self_, res::kConsoleEdit, 0, change.cutCharacters);
    EditScrollCaret(self_, res::kConsoleEdit);
    EditReplaceSel(self_, res::kConsoleEdit, change.cutReplacement);
  }
  // Puts the caret behind the last character, so the replacement below appends.
  EditSetSel(self_, res::kConsoleEdit, std::numeric_limits<int>::max(), -1);
  EditScrollCaret(self_, res::kConsoleEdit);
  EditReplaceSel(self_, res::kConsoleEdit, change.appended);
  EditScrollCaret(self_, res::kConsoleEdit);
}

void CLogDlg::OnSave() {
  FileDialogOptions options;
  options.owner = self_;
  options.initial = ConsoleLogName(CurrentFolder());
  options.default_ext = "txt";
  options.filter = kConsoleFilter;
  options.overwrite_prompt = true;
  const std::optional<std::string> path = GetSaveFileName(options);
  if (!path) return;
  // Unless the user changed the edit, the line ends are saved as they were received.
  const std::string bytes = Utf8ToCp1251(text_.Saved(GetDlgItemText(res::kConsoleEdit)));
  if (!WriteFileAtomically(*path, bytes, FileAccess::Shared)) {
    MessageBox(kConsoleWriteErrorText, MB_OK | MB_ICONERROR, {}, self_);
    return;
  }
  ShellOpen(*path);
}

}  // namespace qv
