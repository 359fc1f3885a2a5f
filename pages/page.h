// The base of every settings page: a child dialog built from its own template
// that reports user changes to NotifyWnd and never closes on Enter or Escape.
#pragma once
#include <atomic>

#include "engine/profile.h"
#include "pages/carried_controls.h"
#include "pages/page_types.h"
#include "platform/dialog.h"

namespace qv {

class CQvPage : public platform::CDialog {
 public:
  CQvPage(int dialogId, HWND parent);
  // A page with a template of its own (tests).
  CQvPage(platform::DialogTemplate tpl, HWND parent);

  int DialogId() const { return dialogId_; }

  // Profile to controls; never fails.
  virtual bool LoadFromProfile(const QVDRV_Profile_t& profile);
  // Controls to profile, in place; false only on invalid text input.
  virtual bool SaveToProfile(QVDRV_Profile_t& profile);

  // The control whose value the last SaveToProfile refused, 0 when none
  // (or the page names none).
  int RefusedControl() const { return refused_; }
  void ForgetRefusal() { refused_ = 0; }
  // The refused control, the window to focus, or none; a page of sub-pages
  // shows the one that refused and scrolls its frame to the control (the
  // tab host scrolls the page's own frame).
  virtual HWND ShowRefusedControl() { return refused_ ? GetDlgItem(refused_) : HWND{}; }

  // What the controller's wire layout carries (null: no controller known):
  // the controls whose field it lacks are held disabled.
  virtual void SetCarried(const QVDRV_CarriedBits_t* carried);

  // Sends WM_QV_PROFILE_CHANGED (0, 0) to NotifyWnd when it is a window.
  void NotifyProfileChanged() const;

  // The main dialog's window, set by the tab host after the pages exist; a
  // page of sub-pages passes it on.
  virtual void SetNotifyWnd(HWND wnd) { NotifyWnd = wnd; }
  // A page of sub-pages fits them to its room.
  virtual void LayoutSubPages() {}
  // The room the page's shown controls need; a page of framed sub-pages adds
  // what their pages need beyond their frames.
  virtual platform::SIZE NeededSize() const;

  HWND NotifyWnd{};

 protected:
  void OnOK() override {}
  void OnCancel() override {}

  // Notes the refused control; false, for "return Refuse(id);".
  bool Refuse(int controlId) {
    refused_ = controlId;
    return false;
  }

  // The value controls with the fields they write; a page that one layout
  // alone shows names only those that layout lacks.
  virtual CarriedControls CarriedFields() const { return {}; }

  // Keeps a model option and tells whether it changed.
  static bool Remember(int& kept, int value);

 private:
  int dialogId_;
  std::atomic<int> refused_{0};
};

}  // namespace qv
