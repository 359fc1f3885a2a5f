// CWnd: the base of every object that owns a window handle and receives
// messages, with a small message map (messages, commands, notifications) and
// the member forms of the most used window calls.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/win_types.h"

class QWidget;

namespace platform {

class CWnd {
 public:
  CWnd();
  virtual ~CWnd();
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND GetSafeHwnd() const { return hwnd_; }
  // The widget behind the window (GUI thread only); null for message-only windows.
  QWidget* GetWidget() const;

  // Gives this object a handle without a widget: it only receives messages.
  bool CreateMessageWindow();
  // Takes over a control of a dialog: messages sent to the control's handle
  // come to this object; then PreSubclassWindow runs.
  bool SubclassDlgItem(int id, HWND dialog);
  bool SubclassDlgItem(int id, const CWnd* dialog) { return SubclassDlgItem(id, dialog->GetSafeHwnd()); }

  // Runs on the GUI thread. The default serves the message map, then DefWindowProc.
  virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
  virtual LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam);

  // Member forms of the window calls (any thread).
  HWND GetDlgItem(int id) const;
  std::string GetDlgItemText(int id) const;
  void SetDlgItemText(int id, std::string_view text) const;
  UINT IsDlgButtonChecked(int id) const;
  void CheckDlgButton(int id, UINT check) const;
  std::string GetWindowText() const;
  void SetWindowText(std::string_view text) const;
  UINT_PTR SetTimer(UINT_PTR id, UINT elapse_ms) const;
  bool KillTimer(UINT_PTR id) const;

 protected:
  using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
  using CommandHandler = std::function<void()>;
  using NotifyHandler = std::function<void(const NMHDR&)>;

  // Message map entries; a later entry for the same key replaces the earlier.
  void OnMessage(UINT msg, MessageHandler fn);
  void OnCommand(int id, int code, CommandHandler fn);  // WM_COMMAND (menus: code 0)
  void OnClicked(int id, CommandHandler fn) { OnCommand(id, BN_CLICKED, std::move(fn)); }
  void OnNotify(int id, int code, NotifyHandler fn);  // WM_NOTIFY

  template <class T>
  void OnMessage(UINT msg, LRESULT (T::*fn)(WPARAM, LPARAM)) {
    OnMessage(msg, [this, fn](WPARAM w, LPARAM l) { return (static_cast<T*>(this)->*fn)(w, l); });
  }
  template <class T>
  void OnCommand(int id, int code, void (T::*fn)()) {
    OnCommand(id, code, [this, fn] { (static_cast<T*>(this)->*fn)(); });
  }
  template <class T>
  void OnClicked(int id, void (T::*fn)()) {
    OnCommand(id, BN_CLICKED, fn);
  }
  template <class T>
  void OnNotify(int id, int code, void (T::*fn)(const NMHDR&)) {
    OnNotify(id, code, [this, fn](const NMHDR& n) { (static_cast<T*>(this)->*fn)(n); });
  }

  // WM_COMMAND without a map entry; true when handled.
  virtual bool OnCommandDefault(int id, int code);
  // A notification of this control to its dialog, reflected back to it before
  // the dialog's own map sees it (WM_NOTIFY); true when the control handled
  // it, with *result as the dialog's answer.
  virtual bool OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result);
  virtual void PreSubclassWindow() {}

  // For window classes that create their own widget.
  void AttachHandle(HWND hwnd) { hwnd_ = hwnd; }
  void ReleaseHandle();

 private:
  HWND hwnd_;
  bool subclassed_ = false;
  std::unordered_map<UINT, MessageHandler> messages_;
  std::map<std::pair<int, int>, CommandHandler> commands_;
  std::map<std::pair<int, int>, NotifyHandler> notifies_;
};

}  // namespace platform
