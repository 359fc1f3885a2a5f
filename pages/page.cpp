/*
 * Gives settings pages their common behaviour: a template found by dialog id, and loading and
 * saving that succeed without doing anything unless overridden. User changes travel to NotifyWnd
 * as a synchronous message. For the controller's layout, a derived page only names its controls in
 * CarriedFields, and SetCarried applies the rest.
 */
#include "pages/page.h"

#include "pages/page_factory.h"
#include "platform/fit_window.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

namespace {

const platform::DialogTemplate& EmptyChild() {
  static const platform::DialogTemplate empty = [] {
    platform::DialogTemplate t;
    t.style = platform::dialog_style::Child;
    return t;
  }();
  return empty;
}

// What makes a tab page's template, else the dialog table's, else an empty child.
platform::TemplateMaker TemplateMakerOf(int dialogId) {
  if (const platform::TemplateMaker make = PageTemplateMakerOf(dialogId)) return make;
  if (const platform::TemplateMaker make = resources::FindDialogMaker(dialogId)) return make;
  // An id found in neither table still gets a valid, empty child dialog, so construction needs no
  // error path.
  return &EmptyChild;
}

}  // namespace

CQvPage::CQvPage(int dialogId, HWND parent) : CDialog(TemplateMakerOf(dialogId), parent), dialogId_(dialogId) {}

CQvPage::CQvPage(platform::DialogTemplate tpl, HWND parent) : CDialog(tpl, parent), dialogId_(tpl.id) {}

bool CQvPage::LoadFromProfile(const QVDRV_Profile_t&) { return true; }

bool CQvPage::SaveToProfile(QVDRV_Profile_t&) { return true; }

void CQvPage::SetCarried(const QVDRV_CarriedBits_t* carried) { ApplyCarried(GetSafeHwnd(), CarriedFields(), carried); }

platform::SIZE CQvPage::NeededSize() const { return platform::NeededSize(GetSafeHwnd()); }

void CQvPage::NotifyProfileChanged() const {
  // Notices are dropped while NotifyWnd is not a window, as before the tab host has set it.
  if (platform::IsWindow(NotifyWnd)) platform::SendMessage(NotifyWnd, platform::WM_QV_PROFILE_CHANGED, 0, 0);
}

bool CQvPage::Remember(int& kept, int value) {
  if (kept == value) return false;
  kept = value;
  return true;
}

}  // namespace qv
