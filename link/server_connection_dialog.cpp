/*
 * Lets the user choose between no server, a running one and a local one, and applies the choice
 * while the dialog stays up. OK checks the controls, starts ApplyServerSettings on its own thread
 * and disables the inputs; that thread posts WM_QV_END_DIALOG, which the base class turns into
 * IDOK after a pause. settings_ supplies the values for hidden fields that do not pass, and until
 * OK replaces it, it is the old state that the thread compares with.
 */
#include "link/server_connection_dialog.h"

#include <string>

#include "link/caught_exception.h"
#include "link/connection_manager.h"
#include "link/link_trace.h"
#include "link/thread_joins.h"
#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/server_dialog_ids.h"
#include "resources/tool_dialogs.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

void Show(HWND dialog, int id, bool visible) { ShowWindow(GetDlgItem(dialog, id), visible ? SW_SHOW : SW_HIDE); }

}  // namespace

bool IsValidServerHost(std::string_view host) {
  return !host.empty() && host.find_first_of(",\"") == std::string_view::npos;
}

bool IsValidServerPort(std::string_view text) {
  text = TrimBlanks(text);
  // Five digits reach at most 99999, so the number fits an int32_t before the range check; 65536
  // passes here and is refused below. Signs and inner blanks fail the digit test.
  if (text.empty() || text.size() > 5) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  const int32_t value = LeadingNumber(text);
  return value >= 1 && value <= 65535;
}

CQvdrvDlg::CQvdrvDlg(QvSetupInfo settings, QVDRVManager* manager, HWND parent)
    : CSelfEndingDialog(resources::kServerConnectionDialog, EndStyle::kOkAfterPause, parent),
      settings_(std::move(settings)),
      manager_(manager) {
  for (int id : {kServerModeNoneRadio, kServerModeRunningRadio, kServerModeLocalRadio}) {
    OnClicked(id, &CQvdrvDlg::UpdateLayout);
  }
  OnClicked(IDOK, &CQvdrvDlg::OnBnClickedOk);
  OnClicked(IDCANCEL, &CQvdrvDlg::OnBnClickedCancel);
}

// The apply thread works on its own copies of both settings, but it uses the manager through a
// pointer, so the manager must outlive it.
CQvdrvDlg::~CQvdrvDlg() { JoinServing(applyThread_); }

BOOL CQvdrvDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The size with every control shown; the frame only comes with the first
  // show, so the client area stands for the window.
  FitWindowToControls(GetSafeHwnd());
  // Measured before FillControls, because UpdateLayout hides controls and shrinks the window from
  // this size.
  fullSize_ = GetClientRect(GetSafeHwnd());
  FillControls();
  return TRUE;
}

void CQvdrvDlg::FillControls() {
  const HWND self = GetSafeHwnd();
  switch (settings_.mode) {
    case kServerModeNone:
      CheckRadioButton(self, kServerModeNoneRadio, kServerModeLocalRadio, kServerModeNoneRadio);
      break;
    case kServerModeRunning:
      CheckRadioButton(self, kServerModeNoneRadio, kServerModeLocalRadio, kServerModeRunningRadio);
      break;
    case kServerModeLocal:
      CheckRadioButton(self, kServerModeNoneRadio, kServerModeLocalRadio, kServerModeLocalRadio);
      break;
    // An unknown mode checks no radio button here, and UpdateLayout then leaves the window size
    // alone if none is checked.
    default: break;
  }
  // Needs the radio buttons already set, since UpdateLayout reads the mode from them and not from
  // settings_.
  UpdateLayout();
  SetDlgItemText(kServerHostEdit, settings_.GetHost());
  SetDlgItemText(kServerPortEdit, std::to_string(settings_.port));
  SetDlgItemText(kServerPort2Edit, std::to_string(settings_.port2));
}

void CQvdrvDlg::UpdateLayout() {
  const HWND self = GetSafeHwnd();
  const bool none = IsDlgButtonChecked(kServerModeNoneRadio) == BST_CHECKED;
  const bool running = IsDlgButtonChecked(kServerModeRunningRadio) == BST_CHECKED;
  const bool local = IsDlgButtonChecked(kServerModeLocalRadio) == BST_CHECKED;
  const bool address = running || local;

  Show(self, kServerHostEdit, address);
  // Stays disabled while the change is applied.
  EnableWindow(GetDlgItem(kServerHostEdit), running && !Applying());
  for (int id : {kServerPortEdit, kServerHostLabel, kServerPortLabel, kServerAddressGroup}) Show(self, id, address);
  Show(self, kServerPort2Edit, local);
  Show(self, kServerPort2Group, local);

  // The local mode shows every field and keeps shrink at 0. Each height is taken from fullSize_,
  // not from the current window, so switching back and forth does not add up.
  int shrink = 0;
  if (none)
    shrink = kNoServerShrink;
  else if (running)
    shrink = kRunningServerShrink;
  else if (!local)
    return;
  // The window keeps its place and gets W x (H - shrink).
  UpdateWindowLayout(self);
  const RECT now = GetWindowRect(self);
  MoveWindow(self, now.left, now.top, fullSize_.Width(), fullSize_.Height() - shrink);
}

QvSetupInfo CQvdrvDlg::ReadControls() const {
  // With no radio button checked the result is kServerModeNone.
  int32_t mode = kServerModeNone;
  if (IsDlgButtonChecked(kServerModeLocalRadio) == BST_CHECKED)
    mode = kServerModeLocal;
  else if (IsDlgButtonChecked(kServerModeRunningRadio) == BST_CHECKED)
    mode = kServerModeRunning;
  return QvSetupInfo(mode, LeadingNumber(GetDlgItemText(kServerPortEdit)),
                     LeadingNumber(GetDlgItemText(kServerPort2Edit)), GetDlgItemText(kServerHostEdit));
}

// The result is false in every case, so CheckControls can return it directly. The running mode's
// radio button holds no text to select, unlike the edit fields.
bool CQvdrvDlg::Refuse(const char* text, int focusId) {
  const HWND self = GetSafeHwnd();
  MessageBox(text, MB_OK | MB_ICONEXCLAMATION, {}, self);
  SetFocus(GetDlgItem(focusId));
  if (focusId != kServerModeRunningRadio) EditSetSel(self, focusId, 0, -1);
  return false;
}

// Fields the selected mode shows must pass; a hidden field that does not
// keeps the value the dialog opened with, so it is never stored.
bool CQvdrvDlg::CheckControls(QvSetupInfo& checked) {
  const QvSetupInfo read = ReadControls();
  const bool address = read.mode == kServerModeRunning || read.mode == kServerModeLocal;
  const bool controllers = read.mode == kServerModeLocal;

  // Host, port and second port are checked in this order, and only the first bad field is
  // reported. With no server selected, a port text of "abc" is replaced by settings_.port and
  // raises no message.
  std::string host = read.GetHost();
  if (!IsValidServerHost(host)) {
    // In local mode the host is shown disabled: it is edited in mode 1.
    if (address) return Refuse(kServerHostErrorText, controllers ? kServerModeRunningRadio : kServerHostEdit);
    host = settings_.GetHost();
  }
  int32_t port = read.port;
  if (!IsValidServerPort(GetDlgItemText(kServerPortEdit))) {
    if (address) return Refuse(kServerPortErrorText, kServerPortEdit);
    port = settings_.port;
  }
  int32_t port2 = read.port2;
  if (!IsValidServerPort(GetDlgItemText(kServerPort2Edit))) {
    if (controllers) return Refuse(kServerPortErrorText, kServerPort2Edit);
    port2 = settings_.port2;
  }
  // Written only after all the checks, so a refusal leaves the caller's object as it was.
  checked = QvSetupInfo(read.mode, port, port2, host);
  return true;
}

void CQvdrvDlg::OnBnClickedOk() {
  if (Applying()) return;
  QvSetupInfo next;
  if (!CheckControls(next)) return;
  // boost::thread copies its arguments, so the thread keeps the old settings_ although it is
  // overwritten below. Assigning next first would make both equal, and no change would be applied.
  applyThread_ = boost::thread(ApplyServerSettings, manager_, next, settings_, GetSafeHwnd());
  for (int id : {kServerHostEdit, kServerPortEdit, kServerPort2Edit, IDCANCEL, IDOK}) {
    EnableWindow(GetDlgItem(id), false);
  }
  settings_ = next;
}

void CQvdrvDlg::OnBnClickedCancel() {
  // While the thread runs, Cancel is ignored; the dialog waits for the posted message.
  if (!Applying()) EndDialog(IDCANCEL);
}

void ApplyServerSettings(QVDRVManager* manager, QvSetupInfo newInfo, QvSetupInfo oldInfo, HWND dialog) {
  try {
    // Going from none to local only connects, from running to local disconnects first, and from
    // local to none only disconnects.
    if (manager && newInfo.mode != oldInfo.mode) {
      if (oldInfo.mode != kServerModeNone) manager->DisconnectServer();
      if (newInfo.mode != kServerModeNone) manager->ConnectServer(newInfo);
    } else if (manager && (newInfo.mode == kServerModeRunning || newInfo.mode == kServerModeLocal)) {
      // Port2 alone takes effect at the next connection.
      if (newInfo.GetHost() != oldInfo.GetHost() || newInfo.port != oldInfo.port) {
        // The mode is unchanged, so the existing connection is dropped before the new address is
        // used.
        manager->DisconnectServer();
        manager->ConnectServer(newInfo);
      }
    }
  } catch (...) {
    // The dialog ends all the same; the manager reports its own failures.
    LinkTrace("ApplyServerSettings: %s", CaughtExceptionText());
  }
  // Posted outside the try block, so it is reached after an exception and with a null manager too.
  // The zero wParam does not matter, because this dialog ends with IDOK whatever it holds.
  PostMessage(dialog, WM_QV_END_DIALOG, 0, 0);
}

}  // namespace qv
