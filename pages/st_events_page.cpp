/*
 * Keeps two sub-pages alive at once, each in its own scrolling frame, and switches between them by
 * hiding one frame and showing the other, so loads and saves also reach the page that is out of
 * sight. The frame objects are made in the constructor, their windows only in OnInitDialog. Load
 * and save run the time events first and stop at the first page that returns false. After a
 * refused save, ShowRefusedControl looks for the page that holds the refusal and brings it to the
 * front.
 */
#include "pages/st_events_page.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/tab.h"
#include "resources/st_event_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

void Place(CScrollDlg& frame, int x, int y, int width, int height) {
  MoveWindow(frame.GetSafeHwnd(), x, y, width, height);
  frame.LayoutScrollBars();
}

}  // namespace

// The frames start with an empty parent because the tab control does not exist yet; OnInitDialog
// passes it to Create.
CQVSTTab_States::CQVSTTab_States(HWND parent)
    : CQvPage(kDialogId, parent),
      timeFrame_(std::make_unique<CScrollDlg>(CQVSTTab_TimeEvents::kDialogId, HWND{})),
      paramFrame_(std::make_unique<CScrollDlg>(CQVSTTab_ParamEvents::kDialogId, HWND{})) {
  OnNotify(kStEventsTab, TCN_SELCHANGE, [this](const NMHDR&) { OnTabChanged(); });
}

CQVSTTab_States::~CQVSTTab_States() {
  // The windows go first, while the frame objects are still there; the unique_ptr members are
  // freed only after this body.
  paramFrame_->DestroyWindow();
  timeFrame_->DestroyWindow();
}

void CQVSTTab_States::SetCarried(const QVDRV_CarriedBits_t* carried) {
  CQvPage::SetCarried(carried);
  // Both sub-pages must exist by now: here, as in load and save, the pointers are used without a
  // null test.
  TimeEvents()->SetCarried(carried);
  ParamEvents()->SetCarried(carried);
}

CQVSTTab_TimeEvents* CQVSTTab_States::TimeEvents() const {
  // Null when the frame has no page or one of another class.
  return dynamic_cast<CQVSTTab_TimeEvents*>(timeFrame_->Page());
}

CQVSTTab_ParamEvents* CQVSTTab_States::ParamEvents() const {
  return dynamic_cast<CQVSTTab_ParamEvents*>(paramFrame_->Page());
}

// The two frames are windows of the tab control and fill the room under its titles.
BOOL CQVSTTab_States::OnInitDialog() {
  CQvPage::OnInitDialog();
  const HWND self = GetSafeHwnd();
  const HWND tab = GetDlgItem(kStEventsTab);
  const RECT r = TabGetPageRect(self, kStEventsTab);
  if (timeFrame_->Create(tab)) {
    Place(*timeFrame_, r.left, r.top, r.Width(), r.Height());
    // SetNotifyWnd skips a sub-page that does not exist yet, so the window kept here is handed on
    // once the page is there.
    TimeEvents()->NotifyWnd = NotifyWnd;
    ShowWindow(timeFrame_->GetSafeHwnd(), SW_SHOW);
    current_ = timeFrame_.get();
  }
  // Inserted even if the frame could not be created, so that index 1 stays the parameter tab, as
  // OnTabChanged and ShowRefusedControl expect.
  TabInsertItem(self, kStEventsTab, 0, CQVSTTab_TimeEvents::kTabTitle);
  if (paramFrame_->Create(tab)) {
    Place(*paramFrame_, r.left, r.top, r.Width(), r.Height());
    ParamEvents()->NotifyWnd = NotifyWnd;
    ShowWindow(paramFrame_->GetSafeHwnd(), SW_HIDE);
  }
  TabInsertItem(self, kStEventsTab, 1, CQVSTTab_ParamEvents::kTabTitle);
  return TRUE;
}

void CQVSTTab_States::OnTabChanged() {
  if (current_) ShowWindow(current_->GetSafeHwnd(), SW_HIDE);
  // A selection other than 1, including none, leads to the time frame.
  current_ = TabGetCurSel(GetSafeHwnd(), kStEventsTab) == 1 ? paramFrame_.get() : timeFrame_.get();
  ShowWindow(current_->GetSafeHwnd(), SW_SHOW);
}

void CQVSTTab_States::SetNotifyWnd(HWND wnd) {
  NotifyWnd = wnd;
  if (auto* page = TimeEvents()) page->NotifyWnd = wnd;
  if (auto* page = ParamEvents()) page->NotifyWnd = wnd;
}

// The page's layout gives the tab control the page's room; the frames follow it.
void CQVSTTab_States::LayoutSubPages() {
  const RECT r = TabGetPageRect(GetSafeHwnd(), kStEventsTab);
  Place(*timeFrame_, r.left, r.top, r.Width(), r.Height());
  Place(*paramFrame_, r.left, r.top, r.Width(), r.Height());
}

bool CQVSTTab_States::LoadFromProfile(const QVDRV_Profile_t& profile) {
  return TimeEvents()->LoadFromProfile(profile) && ParamEvents()->LoadFromProfile(profile);
}

bool CQVSTTab_States::SaveToProfile(QVDRV_Profile_t& profile) {
  // Both marks go before either save. Otherwise a mark left in the time page by an earlier attempt
  // could win in ShowRefusedControl, which looks there first, although this time the parameter
  // page refused.
  TimeEvents()->ForgetRefusal();
  ParamEvents()->ForgetRefusal();
  return TimeEvents()->SaveToProfile(profile) && ParamEvents()->SaveToProfile(profile);
}

HWND CQVSTTab_States::ShowRefusedControl() {
  for (int tab : {0, 1}) {
    CQvPage* page = tab == 0 ? static_cast<CQvPage*>(TimeEvents()) : ParamEvents();
    if (!page || page->RefusedControl() == 0) continue;
    // Selecting a tab from code raises no TCN_SELCHANGE in Win32, so the frames are swapped by a
    // direct call. It must follow the selection, which OnTabChanged reads back.
    TabSetCurSel(GetSafeHwnd(), kStEventsTab, tab);
    OnTabChanged();
    const HWND control = page->ShowRefusedControl();
    (tab == 0 ? timeFrame_ : paramFrame_)->ScrollIntoView(control);
    return control;
  }
  return HWND{};
}

void CQVSTTab_States::LoadStNames(const StNamesRecord& names) {
  TimeEvents()->LoadStNames(names);
  ParamEvents()->LoadStNames(names);
}

void CQVSTTab_States::SaveStNames(StNamesRecord& names) {
  TimeEvents()->SaveStNames(names);
  ParamEvents()->SaveStNames(names);
}

void CQVSTTab_States::RefreshParamNames(const StNamesRecord& names) { ParamEvents()->RefreshParamNames(names); }

platform::SIZE CQVSTTab_States::NeededSize() const {
  platform::SIZE need = CQvPage::NeededSize();
  platform::SIZE more;
  for (const CScrollDlg* frame : {TimeFrame(), ParamFrame()}) {
    if (!frame || !frame->Page() || !frame->GetSafeHwnd()) continue;
    const platform::SIZE inner = platform::NeededSize(frame->Page()->GetSafeHwnd());
    const platform::SIZE room = platform::NeededSize(frame->GetSafeHwnd());
    // Only one frame shows at a time, so the larger shortage counts, not the sum: pages short of
    // 40 and 25 pixels in width add 40. Width and height are judged separately and may come from
    // different pages.
    more.cx = std::max(more.cx, inner.cx - room.cx);
    more.cy = std::max(more.cy, inner.cy - room.cy);
  }
  need.cx += more.cx;
  need.cy += more.cy;
  return need;
}

}  // namespace qv
