#include "pages/scroll_frame.h"

#include <algorithm>

#include "platform/controls.h"
#include "platform/fit_window.h"
#include "platform/scroll_bar.h"
#include "platform/user_focus.h"
#include "resources/dialogs.h"

namespace qv {

using namespace platform;

namespace {

constexpr int kBarThickness = 17;
constexpr int kLayoutReserve = 19;
// What one notch of the wheel moves the page.
constexpr int kWheelNotchPixels = 40;

}  // namespace

CScrollDlg::CScrollDlg(int pageDialogId, HWND parent, const PageFactory& factory)
    : CDialog(resources::FindDialogMaker(resources::kScrollFrameDialog), parent),
      pageDialogId_(pageDialogId),
      page_(factory(pageDialogId, HWND{})) {
  OnMessage(WM_HSCROLL, &CScrollDlg::OnHScroll);
  OnMessage(WM_VSCROLL, &CScrollDlg::OnVScroll);
  OnMessage(WM_MOUSEWHEEL, &CScrollDlg::OnMouseWheel);
  OnMessage(WM_SIZE, [this](WPARAM, LPARAM) {
    LayoutScrollBars();
    return LRESULT{0};
  });
  // The page grew or shrank: the bars follow, the page stays where it was scrolled to.
  OnMessage(WM_CHILD_NEEDS, [this](WPARAM, LPARAM) {
    const HWND frame = GetSafeHwnd();
    const int h = platform::ScrollBarGetPos(frame, kScrollBarHorizontal);
    const int v = platform::ScrollBarGetPos(frame, kScrollBarVertical);
    LayoutScrollBars();
    ScrollTo(kScrollBarHorizontal, h);
    ScrollTo(kScrollBarVertical, v);
    return LRESULT{0};
  });
}

SIZE CScrollDlg::FrameSizeFor(SIZE page, SIZE most) {
  bool vertical = false, horizontal = false;
  for (int pass = 0; pass < 2; ++pass) {
    vertical = page.cy + (horizontal ? kLayoutReserve : 0) > most.cy;
    horizontal = page.cx + (vertical ? kLayoutReserve : 0) > most.cx;
  }
  return SIZE{std::min(page.cx + (vertical ? kLayoutReserve : 0), most.cx),
              std::min(page.cy + (horizontal ? kLayoutReserve : 0), most.cy)};
}

BOOL CScrollDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (page_ && page_->Create(GetSafeHwnd())) {
    platform::KeepPreferredSize(page_->GetSafeHwnd());
    platform::ShowWindow(page_->GetSafeHwnd(), SW_SHOW);
    pageSize_ = platform::GetClientRect(page_->GetSafeHwnd());
    // A click on the page's ground takes the focus from the control that had
    // it; a control the keyboard reaches comes into view. The frames inside
    // the page asked first, so they scroll first.
    platform::TakeFocusOnClick(page_->GetSafeHwnd());
    platform::OnFocusReaching(page_->GetSafeHwnd(), [this](HWND control) { ScrollIntoView(control); });
  }
  LayoutScrollBars();
  return TRUE;
}

// The page's own size is what its shown controls need now: showing a notice
// or a row may make it larger than it was when it was created.
void CScrollDlg::LayoutScrollBars() {
  const HWND frame = GetSafeHwnd();
  if (!frame) return;
  RECT c = platform::GetClientRect(frame);
  RECT page = pageSize_;
  SIZE spare{};
  if (page_ && page_->GetSafeHwnd()) {
    const SIZE need = platform::NeededSize(page_->GetSafeHwnd());
    page = RECT{0, 0, std::max(need.cx, 0), std::max(need.cy, 0)};
    spare = platform::TrailingMargin(page_->GetSafeHwnd());
  }
  // A page that needs no more than its blank margin beyond the frame gets the
  // frame: a bar would scroll nothing but that margin.
  const int width = page.Width() - spare.cx, height = page.Height() - spare.cy;
  // A bar takes room from the other way: the other bar may be needed for it.
  bool needV = height > c.Height();
  const bool needH = width > c.Width() - (needV ? kLayoutReserve : 0);
  needV = needV || height > c.Height() - (needH ? kLayoutReserve : 0);
  // What the bars leave of the frame shows the page; each range reaches its far edge.
  const int viewHeight = c.Height() - (needH ? kLayoutReserve : 0);
  const HWND vbar = GetDlgItem(kScrollBarVertical);
  const HWND hbar = GetDlgItem(kScrollBarHorizontal);
  if (needV) {
    platform::ShowWindow(vbar, SW_SHOW);
    platform::MoveWindow(vbar, c.right - kBarThickness, c.top, kBarThickness, c.Height());
    platform::ScrollBarSetRange(frame, kScrollBarVertical, 0, page.Height() - viewHeight);
    platform::ScrollBarSetPage(frame, kScrollBarVertical, viewHeight);
    platform::ScrollBarSetPos(frame, kScrollBarVertical, 0);
    c.right -= kLayoutReserve;
  } else {
    platform::ShowWindow(vbar, SW_HIDE);
    platform::ScrollBarSetRange(frame, kScrollBarVertical, 0, 0);
  }
  if (needH) {
    platform::ShowWindow(hbar, SW_SHOW);
    platform::MoveWindow(hbar, c.left, c.bottom - kBarThickness, c.right - c.left, kBarThickness);
    platform::ScrollBarSetRange(frame, kScrollBarHorizontal, 0, page.Width() - (c.right - c.left));
    platform::ScrollBarSetPage(frame, kScrollBarHorizontal, c.right - c.left);
    platform::ScrollBarSetPos(frame, kScrollBarHorizontal, 0);
    c.bottom -= kLayoutReserve;
  } else {
    platform::ShowWindow(hbar, SW_HIDE);
    platform::ScrollBarSetRange(frame, kScrollBarHorizontal, 0, 0);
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

// Whole notches and parts of them add up, so a fine wheel moves as far.
LRESULT CScrollDlg::OnMouseWheel(WPARAM wParam, LPARAM lParam) {
  const int bar = platform::HasVisibleStyle(GetDlgItem(kScrollBarVertical))     ? kScrollBarVertical
                  : platform::HasVisibleStyle(GetDlgItem(kScrollBarHorizontal)) ? kScrollBarHorizontal
                                                                                : 0;
  if (!bar) return CDialog::DefWindowProc(WM_MOUSEWHEEL, wParam, lParam);
  wheelRest_ += GET_WHEEL_DELTA_WPARAM(wParam) * kWheelNotchPixels;
  const int pixels = wheelRest_ / WHEEL_DELTA;
  wheelRest_ -= pixels * WHEEL_DELTA;
  if (pixels == 0) return 0;
  const int before = platform::ScrollBarGetPos(GetSafeHwnd(), bar);
  ScrollTo(bar, before - pixels);
  // At the end of its range the wheel goes on to the window around (a frame
  // inside a scrolling page).
  if (platform::ScrollBarGetPos(GetSafeHwnd(), bar) == before)
    return CDialog::DefWindowProc(WM_MOUSEWHEEL, wParam, lParam);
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
    // A page is the part of the page the frame shows.
    case SB_PAGEUP: next = p - platform::ScrollBarGetPage(frame, bar); break;
    case SB_PAGEDOWN: next = p + platform::ScrollBarGetPage(frame, bar); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = thumb; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = max; break;
    default: break;
  }
  ScrollTo(bar, next);
}

void CScrollDlg::ScrollTo(int bar, int pos) {
  const HWND frame = GetSafeHwnd();
  const int p = platform::ScrollBarGetPos(frame, bar);
  platform::ScrollBarSetPos(frame, bar, pos);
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
       c.Height() - (hShown ? kLayoutReserve : 0)},
      {kScrollBarHorizontal, hShown, on.left - pageOn.left, on.right - pageOn.left,
       c.Width() - (vShown ? kLayoutReserve : 0)},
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

// The page moves by the bars' positions and grows by them, so that its right
// and bottom edges stay at those of the part the bars leave.
void CScrollDlg::PlacePage() {
  const HWND frame = GetSafeHwnd();
  if (!page_ || !page_->GetSafeHwnd()) return;
  const int h = platform::ScrollBarGetPos(frame, kScrollBarHorizontal);
  const int v = platform::ScrollBarGetPos(frame, kScrollBarVertical);
  const RECT c = platform::GetClientRect(frame);
  const bool vShown = platform::HasVisibleStyle(GetDlgItem(kScrollBarVertical));
  const bool hShown = platform::HasVisibleStyle(GetDlgItem(kScrollBarHorizontal));
  platform::MoveWindow(page_->GetSafeHwnd(), c.left - h, c.top - v, c.Width() + h - (vShown ? kLayoutReserve : 0),
                       c.Height() + v - (hShown ? kLayoutReserve : 0));
}

}  // namespace qv
