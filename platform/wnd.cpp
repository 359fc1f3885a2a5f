/*
 * Ties an object to a window handle and routes the messages that reach it. The handle comes from
 * CreateMessageWindow, SubclassDlgItem or AttachHandle, and the destructor gives it back through
 * ReleaseHandle. WindowProc goes from the specific to the general: command or notification
 * entries, then the plain message map, then DefWindowProc. Taking and releasing a handle switches
 * to the GUI thread, while GetWidget and WindowProc read the registry directly and must already
 * run there.
 */
#include "platform/wnd.h"

#include "platform/controls.h"
#include "platform/gui_thread.h"
#include "platform/timers.h"
#include "platform/window_registry.h"

namespace platform {

CWnd::CWnd() = default;

CWnd::~CWnd() { ReleaseHandle(); }

void CWnd::ReleaseHandle() {
  if (!hwnd_) return;
  HWND h = hwnd_;
  hwnd_ = {};
  bool subclassed = subclassed_;
  subclassed_ = false;
  RunOnGuiThread([&] {
    if (subclassed) {
      // A subclassed control belongs to its dialog, so its entry stays; the receiver is cleared
      // only if it is still this object.
      if (detail::WndOf(h) == this) detail::SetWnd(h, nullptr);
    } else {
      detail::UnregisterWindow(h);
    }
  });
}

QWidget* CWnd::GetWidget() const { return detail::WidgetOf(hwnd_); }

bool CWnd::CreateMessageWindow() {
  if (hwnd_) return false;
  hwnd_ = RunOnGuiThread([&] { return detail::RegisterWindow(this, nullptr, {}, 0); });
  return bool(hwnd_);
}

bool CWnd::SubclassDlgItem(int id, HWND dialog) {
  if (hwnd_) return false;
  HWND control = RunOnGuiThread([&] {
    HWND c = detail::ControlOf(dialog, id);
    // A control that already has a receiver is refused, so a second object cannot take its
    // messages away.
    if (c && !detail::WndOf(c))
      detail::SetWnd(c, this);
    else
      c = {};
    return c;
  });
  if (!control) return false;
  hwnd_ = control;
  subclassed_ = true;
  // Runs after hwnd_ is set, so an override can already use the member window calls.
  RunOnGuiThread([&] { PreSubclassWindow(); });
  return true;
}

LRESULT CWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    int id = LOWORD(wParam);
    // The cast keeps the sign: a high word of 0xFFFE becomes -2, the same form in which OnCommand
    // stores its keys.
    int code = static_cast<int16_t>(HIWORD(wParam));
    auto it = commands_.find({id, code});
    if (it != commands_.end()) {
      it->second();
      return 0;
    }
    if (OnCommandDefault(id, code)) return 0;
  } else if (msg == WM_NOTIFY && lParam) {
    const NMHDR& hdr = *reinterpret_cast<const NMHDR*>(lParam);
    if (CWnd* control = detail::WndOf(hdr.hwndFrom); control && control != this) {
      LRESULT result = 0;
      if (control->OnChildNotify(msg, wParam, lParam, &result)) return result;
    }
    auto it = notifies_.find({static_cast<int>(hdr.idFrom), hdr.code});
    if (it != notifies_.end()) {
      it->second(hdr);
      return 0;
    }
  }
  // Commands and notifications nobody claimed also arrive here, so an OnMessage entry for
  // WM_COMMAND or WM_NOTIFY catches what the specific maps left.
  auto it = messages_.find(msg);
  if (it != messages_.end()) return it->second(wParam, lParam);
  return DefWindowProc(msg, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }

bool CWnd::OnCommandDefault(int, int) { return false; }

bool CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*) { return false; }

void CWnd::OnMessage(UINT msg, MessageHandler fn) { messages_[msg] = std::move(fn); }

void CWnd::OnCommand(int id, int code, CommandHandler fn) {
  commands_[{id, static_cast<int16_t>(code)}] = std::move(fn);
}

void CWnd::OnNotify(int id, int code, NotifyHandler fn) { notifies_[{id, code}] = std::move(fn); }

HWND CWnd::GetDlgItem(int id) const { return platform::GetDlgItem(hwnd_, id); }
std::string CWnd::GetDlgItemText(int id) const { return platform::GetDlgItemText(hwnd_, id); }
void CWnd::SetDlgItemText(int id, std::string_view text) const { platform::SetDlgItemText(hwnd_, id, text); }
UINT CWnd::IsDlgButtonChecked(int id) const { return platform::IsDlgButtonChecked(hwnd_, id); }
void CWnd::CheckDlgButton(int id, UINT check) const { platform::CheckDlgButton(hwnd_, id, check); }
std::string CWnd::GetWindowText() const { return platform::GetWindowText(hwnd_); }
void CWnd::SetWindowText(std::string_view text) const { platform::SetWindowText(hwnd_, text); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse_ms) const { return platform::SetTimer(hwnd_, id, elapse_ms); }
bool CWnd::KillTimer(UINT_PTR id) const { return platform::KillTimer(hwnd_, id); }

}  // namespace platform
