#include "pages/scroll_frame.h"

#include "platform/controls.h"
#include "platform/scroll_bar.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

namespace {

constexpr int kBarThickness = 17;
constexpr int kLayoutReserve = 19;
constexpr int kScrollReserve = 20;

}  // namespace

CScrollDlg::CScrollDlg(int pageDialogId, HWND parent, const PageFactory& factory)
    : CDialog(resources::DialogTemplateOf(kScrollFrameDialog), parent), pageDialogId_(pageDialogId), page_(factory(pageDialogId, HWND{})) {
  OnMessage(WM_HSCROLL, &CScrollDlg::OnHScroll);
  OnMessage(WM_VSCROLL, &CScrollDlg::OnVScroll);
  OnMessage(WM_MOUSEWHEEL, &CScrollDlg::OnMouseWheel);
}

BOOL CScrollDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (page_ && page_->Create(GetSafeHwnd())) {
    platform::ShowWindow(page_->GetSafeHwnd(), SW_SHOW);
    pageSize_ = platform::GetClientRect(page_->GetSafeHwnd());
  }
  LayoutScrollBars();
  return TRUE;
}

void CScrollDlg::LayoutScrollBars() {
  const HWND frame = GetSafeHwnd();
  if (!frame) return;
  RECT c = platform::GetClientRect(frame);
  const bool needH = pageSize_.Width() > c.Width();
  const bool needV = pageSize_.Height() > c.Height();
  const HWND vbar = GetDlgItem(kScrollBarVertical);
  const HWND hbar = GetDlgItem(kScrollBarHorizontal);
  if (needV) {
    platform::ShowWindow(vbar, SW_SHOW);
    platform::MoveWindow(vbar, c.right - kBarThickness, c.top, kBarThickness, c.Height());
    platform::ScrollBarSetRange(frame, kScrollBarVertical, 0, pageSize_.Height() - c.Height());
    platform::ScrollBarSetPos(frame, kScrollBarVertical, 0);
    c.right -= kLayoutReserve;
  } else {
    platform::ShowWindow(vbar, SW_HIDE);
  }
  if (needH) {
    platform::ShowWindow(hbar, SW_SHOW);
    platform::MoveWindow(hbar, c.left, c.bottom - kBarThickness, c.right - c.left, kBarThickness);
    platform::ScrollBarSetRange(frame, kScrollBarHorizontal, 0, pageSize_.Width() - (c.right - c.left));
    platform::ScrollBarSetPos(frame, kScrollBarHorizontal, 0);
    c.bottom -= kLayoutReserve;
  } else {
    platform::ShowWindow(hbar, SW_HIDE);
  }
  if (page_ && page_->GetSafeHwnd()) platform::MoveWindow(page_->GetSafeHwnd(), c.left, c.top, c.Width(), c.Height());
}

LRESULT CScrollDlg::OnHScroll(WPARAM wParam, LPARAM) {
  Scroll(kScrollBarHorizontal, LOWORD(wParam), HIWORD(wParam));
  return 0;
}

LRESULT CScrollDlg::OnVScroll(WPARAM wParam, LPARAM) {
  Scroll(kScrollBarVertical, LOWORD(wParam), HIWORD(wParam));
  return 0;
}

// A line of the vertical bar per notch (of the horizontal one when only that
// shows); without a bar the wheel goes on to the frame's parent.
LRESULT CScrollDlg::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  const int bar = platform::IsWindowVisible(GetDlgItem(kScrollBarVertical))     ? kScrollBarVertical
                  : platform::IsWindowVisible(GetDlgItem(kScrollBarHorizontal)) ? kScrollBarHorizontal
                                                                                : 0;
  if (!bar) return CDialog::DefWindowProc(WM_MOUSEWHEEL, wParam, lParam);
  wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam);
  for (; wheelRest_ >= WHEEL_DELTA; wheelRest_ -= WHEEL_DELTA) Scroll(bar, SB_LINEUP, 0);
  for (; wheelRest_ <= -WHEEL_DELTA; wheelRest_ += WHEEL_DELTA) Scroll(bar, SB_LINEDOWN, 0);
  return 0;
}

void CScrollDlg::Scroll(int bar, int code, int thumb) {
  const HWND frame = GetSafeHwnd();
  const int p = platform::ScrollBarGetPos(frame, bar);
  int min = 0, max = 0;
  platform::ScrollBarGetRange(frame, bar, &min, &max);
  const int r = max - min;
  int next = p;
  switch (code) {
    case SB_LINEUP: next = p - r / 10; break;
    case SB_LINEDOWN: next = p + r / 10; break;
    case SB_PAGEUP: next = p - r / 2; break;
    case SB_PAGEDOWN: next = p + r / 2; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = max; break;
    default: break;
  }
  platform::ScrollBarSetPos(frame, bar, next);
  if (platform::ScrollBarGetPos(frame, bar) != p) PlacePage();
}

void CScrollDlg::ScrollIntoView(HWND control) {
  const HWND frame = GetSafeHwnd();
  if (!frame || !control || !page_ || !page_->GetSafeHwnd()) return;
  const RECT c = platform::GetClientRect(frame);
  const RECT on = platform::GetWindowRect(control);
  const RECT pageOn = platform::GetWindowRect(page_->GetSafeHwnd());
  const bool vShown = platform::HasVisibleStyle(GetDlgItem(kScrollBarVertical));
  const bool hShown = platform::HasVisibleStyle(GetDlgItem(kScrollBarHorizontal));
  // bar, shown, the control's extent in the page, the visible extent
  const struct {
    int bar;
    bool shown;
    int from, to, room;
  } axes[] = {
      {kScrollBarVertical, vShown, on.top - pageOn.top, on.bottom - pageOn.top,
       c.Height() - (hShown ? kScrollReserve : 0)},
      {kScrollBarHorizontal, hShown, on.left - pageOn.left, on.right - pageOn.left,
       c.Width() - (vShown ? kScrollReserve : 0)},
  };
  bool moved = false;
  for (const auto& a : axes) {
    if (!a.shown) continue;
    const int p = platform::ScrollBarGetPos(frame, a.bar);
    int next = p;
    if (a.to > p + a.room) next = a.to - a.room;
    if (a.from < next) next = a.from;
    platform::ScrollBarSetPos(frame, a.bar, next);
    moved |= platform::ScrollBarGetPos(frame, a.bar) != p;
  }
  if (moved) PlacePage();
}

void CScrollDlg::PlacePage() {
  const HWND frame = GetSafeHwnd();
  if (!page_ || !page_->GetSafeHwnd()) return;
  const int h = platform::ScrollBarGetPos(frame, kScrollBarHorizontal);
  const int v = platform::ScrollBarGetPos(frame, kScrollBarVertical);
  const RECT c = platform::GetClientRect(frame);
  const bool vShown = platform::IsWindowVisible(GetDlgItem(kScrollBarVertical));
  const bool hShown = platform::IsWindowVisible(GetDlgItem(kScrollBarHorizontal));
  platform::MoveWindow(page_->GetSafeHwnd(), c.left - h, c.top - v, c.Width() + h - (vShown ? kScrollReserve : 0),
                       c.Height() + v - (hShown ? kScrollReserve : 0));
}

}  // namespace qv
