#include "pages/page.h"

#include "pages/page_factory.h"
#include "platform/fit_window.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

namespace {

// A tab page's template, else the dialog table's (both kept where they
// are), else an empty child.
std::shared_ptr<const platform::DialogTemplate> TemplateOf(int dialogId) {
  const platform::DialogTemplate* tpl = FindPageTemplate(dialogId);
  if (!tpl) tpl = resources::FindDialog(dialogId);
  if (tpl) return {std::shared_ptr<void>(), tpl};
  platform::DialogTemplate empty;
  empty.id = dialogId;
  empty.style = platform::dialog_style::Child;
  return std::make_shared<const platform::DialogTemplate>(std::move(empty));
}

}  // namespace

CQvPage::CQvPage(int dialogId, HWND parent) : CDialog(TemplateOf(dialogId), parent), dialogId_(dialogId) {}

CQvPage::CQvPage(platform::DialogTemplate tpl, HWND parent) : CDialog(tpl, parent), dialogId_(tpl.id) {}

bool CQvPage::LoadFromProfile(const QVDRV_Profile_t&) { return true; }

bool CQvPage::SaveToProfile(QVDRV_Profile_t&) { return true; }

void CQvPage::SetCarried(const QVDRV_CarriedBits_t* carried) { ApplyCarried(GetSafeHwnd(), CarriedFields(), carried); }

platform::SIZE CQvPage::NeededSize() const { return platform::NeededSize(GetSafeHwnd()); }

void CQvPage::NotifyProfileChanged() const {
  if (platform::IsWindow(NotifyWnd)) platform::SendMessage(NotifyWnd, platform::WM_QV_PROFILE_CHANGED, 0, 0);
}

bool CQvPage::Remember(int& kept, int value) {
  if (kept == value) return false;
  kept = value;
  return true;
}

}  // namespace qv
