// CDialog: a dialog built from a template. Modal (DoModal/EndDialog, from any
// thread: the dialog itself always runs on the GUI thread), modeless, or a
// child inside another window (a page: Enter and Escape never close it).
#pragma once
#include <functional>
#include <memory>

#include "platform/dialog_template.h"
#include "platform/wnd.h"

namespace platform {

namespace detail {
class DialogWidget;
}

class CDialog : public CWnd {
 public:
  explicit CDialog(DialogTemplate tpl, HWND parent = {});
  CDialog(DialogTemplate tpl, const CWnd* parent);
  // A table's template, used where the table keeps it and made when the
  // dialog first needs it (the pages', made after the start); null gives an
  // empty one.
  explicit CDialog(TemplateMaker make, HWND parent = {});
  ~CDialog() override;

  // Runs the dialog modally and returns the EndDialog result; -1 when
  // OnInitDialog returned -1. Callable from any thread; blocks the caller.
  INT_PTR DoModal();
  // Creates the window: a child of parent when the template is a child
  // (inside a tab control: filling its page area), else a modeless popup.
  bool Create(HWND parent = {});
  bool Create(const CWnd* parent) { return Create(parent ? parent->GetSafeHwnd() : HWND{}); }
  // Ends a modal dialog with result (any thread); hides a modeless one.
  void EndDialog(int result);
  void DestroyWindow();

  const DialogTemplate& Template() const { return make_ ? make_() : *template_; }
  HWND GetParentHwnd() const { return parent_; }
  // A child window inside another one (not a modal or modeless popup).
  bool IsChild() const;

 protected:
  // After the controls exist; TRUE by default. -1 makes DoModal fail.
  virtual BOOL OnInitDialog() { return TRUE; }
  // IDOK and IDCANCEL without a map entry (buttons, Enter, Escape, the
  // close box). A popup ends with IDOK / IDCANCEL; a child does nothing.
  virtual void OnOK();
  virtual void OnCancel();
  // Keys that the controls left (Enter, Escape, ...) as WM_KEYDOWN, before the
  // dialog's own handling; true when consumed.
  virtual bool PreTranslateMessage(MSG& msg);

  bool OnCommandDefault(int id, int code) override;
  LRESULT DefWindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  friend class detail::DialogWidget;
  bool CreateWindowOnGui(HWND parent, bool modal);
  void DestroyOnGui();

  TemplateMaker make_ = nullptr;
  std::unique_ptr<const DialogTemplate> template_;  // a copy of its own, when there is no maker
  HWND parent_;
  detail::DialogWidget* widget_ = nullptr;
  bool modal_ = false;
  bool ended_ = false;
  int result_ = 0;
};

// For tests: runs for every modal dialog once its modal loop is running (on
// the GUI thread), so that a test can drive the dialog and end it.
using ModalHook = std::function<void(CDialog&)>;

class ScopedModalHook {
 public:
  explicit ScopedModalHook(ModalHook hook);
  ~ScopedModalHook();
  ScopedModalHook(const ScopedModalHook&) = delete;
  ScopedModalHook& operator=(const ScopedModalHook&) = delete;

 private:
  ModalHook previous_;
};

}  // namespace platform
