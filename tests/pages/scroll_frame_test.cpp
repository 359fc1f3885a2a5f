#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>

#include "pages/page_factory.h"
#include "pages/scroll_frame.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/fit_window.h"
#include "platform/messages.h"
#include "platform/scroll_bar.h"
#include "resources/dialogs.h"
#include "support/user_input.h"
#include "test_pages.h"

namespace qv {
namespace {

using namespace platform;


// A window around the frame that counts the wheel it is passed.
struct WheelHost : CDialog {
  WheelHost() : CDialog(tpl::Dialog(9310, "", {}).Style(dialog_style::Resizable)) {
    OnMessage(WM_MOUSEWHEEL, [this](WPARAM, LPARAM) {
      ++wheels;
      return LRESULT{0};
    });
  }
  int wheels = 0;
};

class ScrollFrameTest : public pages_test::GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(host.Create());
  }
  void TearDown() override {
    if (frame) frame->DestroyWindow();
    host.DestroyWindow();
  }
  void Make(int pageId) {
    frame = std::make_unique<CScrollDlg>(pageId, host.GetSafeHwnd(), [](int id, HWND) -> std::unique_ptr<CQvPage> {
      return std::make_unique<pages_test::TestPage>(id, 300, 200);
    });
    ASSERT_TRUE(frame->Create(host.GetSafeHwnd()));
  }
  // Resizes the frame to the page size plus (dw, dh) and lays it out.
  void Fit(int dw, int dh) {
    const RECT p = frame->PageSize();
    MoveWindow(frame->GetSafeHwnd(), 0, 0, p.Width() + dw, p.Height() + dh);
    frame->LayoutScrollBars();
  }
  HWND Bar(int id) const { return frame->GetDlgItem(id); }
  RECT PageRect() const { return GetClientRect(frame->Page()->GetSafeHwnd()); }
  void Range(int id, int* min, int* max) const { ScrollBarGetRange(frame->GetSafeHwnd(), id, min, max); }
  void Send(UINT msg, int code, int pos = 0) {
    SendMessage(frame->GetSafeHwnd(), msg, MAKEWPARAM(static_cast<unsigned>(code), static_cast<unsigned>(pos)),
                HwndToLParam(Bar(msg == WM_VSCROLL ? kScrollBarVertical : kScrollBarHorizontal)));
  }

  WheelHost host;
  std::unique_ptr<CScrollDlg> frame;
};

TEST_F(ScrollFrameTest, TheFrameHoldsThePageOfItsId) {
  Make(191);
  ASSERT_NE(frame->Page(), nullptr);
  EXPECT_EQ(frame->Page()->DialogId(), 191);
  EXPECT_EQ(frame->Template().id, resources::kScrollFrameDialog);
  EXPECT_TRUE(IsWindow(frame->Page()->GetSafeHwnd()));
  EXPECT_EQ(GetParent(frame->Page()->GetSafeHwnd()), frame->GetSafeHwnd());
  EXPECT_EQ(frame->PageSize().left, 0);
  EXPECT_EQ(frame->PageSize().top, 0);
}

TEST_F(ScrollFrameTest, ALargerFrameShowsNoBarAndThePageFillsIt) {
  Make(191);
  Fit(40, 30);
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarVertical)));
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  const RECT c = GetClientRect(frame->GetSafeHwnd());
  EXPECT_EQ(PageRect().Width(), c.Width());
  EXPECT_EQ(PageRect().Height(), c.Height());
}

TEST_F(ScrollFrameTest, APageTenPixelsTallerGetsAVerticalBarOfRangeTen) {
  Make(191);
  Fit(40, -10);
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarVertical)));
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  int min = -1, max = -1;
  Range(kScrollBarVertical, &min, &max);
  EXPECT_EQ(min, 0);
  EXPECT_EQ(max, 10);
  EXPECT_EQ(ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical), 0);
  const RECT c = GetClientRect(frame->GetSafeHwnd());
  EXPECT_EQ(PageRect().Width(), c.Width() - 19);
  EXPECT_EQ(PageRect().Height(), c.Height());

  // Line step 10 / 10, a page the frame's height; the bar keeps within its range.
  struct Step {
    int code, pos, expected;
  } steps[] = {{SB_LINEDOWN, 0, 1},   {SB_PAGEDOWN, 0, 10},     {SB_LINEUP, 0, 9},
               {SB_PAGEUP, 0, 0},     {SB_TOP, 0, 0},           {SB_BOTTOM, 0, 10},
               {SB_THUMBTRACK, 3, 3}, {SB_THUMBPOSITION, 7, 7}, {SB_ENDSCROLL, 0, 7}};
  for (const auto& s : steps) {
    Send(WM_VSCROLL, s.code, s.pos);
    EXPECT_EQ(ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical), s.expected) << s.code;
  }
  // The page moved up by the position and grew by it; the bar's room stays
  // what it was, so the page's right edge does not move.
  const RECT moved = GetWindowRect(frame->Page()->GetSafeHwnd());
  const RECT frameRect = GetWindowRect(frame->GetSafeHwnd());
  EXPECT_EQ(moved.top - frameRect.top, -7);
  EXPECT_EQ(PageRect().Height(), c.Height() + 7);
  EXPECT_EQ(PageRect().Width(), c.Width() - 19);

  // A new layout unscrolls the page.
  frame->LayoutScrollBars();
  EXPECT_EQ(ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical), 0);
}

// A page that needs no more than its blank margin beyond the frame gets the
// frame whole, without a bar: the margin is all that does not show.
TEST_F(ScrollFrameTest, APageWithinItsMarginOfTheFrameGetsNoBar) {
  Make(191);
  const SIZE spare = TrailingMargin(frame->Page()->GetSafeHwnd());
  ASSERT_GT(spare.cx, 2);
  ASSERT_GT(spare.cy, 2);
  Fit(-spare.cx, -spare.cy);
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarVertical)));
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  const RECT c = GetClientRect(frame->GetSafeHwnd());
  EXPECT_EQ(PageRect().Width(), c.Width());
  EXPECT_EQ(PageRect().Height(), c.Height());
  // A pixel more than the margin: the bar, over the whole page.
  Fit(40, -spare.cy - 1);
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarVertical)));
  EXPECT_FALSE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  int min = -1, max = -1;
  Range(kScrollBarVertical, &min, &max);
  EXPECT_EQ(max, spare.cy + 1);
}

// The thumb shows the share of the page in view, and a page up or down moves
// by what the frame shows.
TEST_F(ScrollFrameTest, APageStepIsTheFramesView) {
  Make(191);
  const int height = frame->PageSize().Height();
  Fit(-30, -height / 2);
  const HWND f = frame->GetSafeHwnd();
  const RECT c = GetClientRect(f);
  const int view = c.Height() - 19;  // the horizontal bar's room
  EXPECT_EQ(ScrollBarGetPage(f, kScrollBarVertical), view);
  EXPECT_EQ(ScrollBarGetPage(f, kScrollBarHorizontal), c.Width() - 19);
  int min = -1, max = -1;
  Range(kScrollBarVertical, &min, &max);
  ASSERT_GT(max, view);
  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), view);
  Send(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), std::min(2 * view, max));
  Send(WM_VSCROLL, SB_PAGEUP);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), std::min(2 * view, max) - view);
}

TEST_F(ScrollFrameTest, APageLargerBothWaysGetsBothBars) {
  Make(191);
  Fit(-30, -10);
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarVertical)));
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  int min = -1, max = -1;
  // Each bar's room comes off the other way, so both reach the page's far edges.
  Range(kScrollBarVertical, &min, &max);
  EXPECT_EQ(max, 10 + 19);
  Range(kScrollBarHorizontal, &min, &max);
  EXPECT_EQ(max, 30 + 19);
  const RECT c = GetClientRect(frame->GetSafeHwnd());
  EXPECT_EQ(PageRect().Width(), c.Width() - 19);
  EXPECT_EQ(PageRect().Height(), c.Height() - 19);
  Send(WM_VSCROLL, SB_BOTTOM);
  Send(WM_HSCROLL, SB_BOTTOM);
  const RECT page = GetWindowRect(frame->Page()->GetSafeHwnd());
  const RECT frameRect = GetWindowRect(frame->GetSafeHwnd());
  EXPECT_EQ(page.top - frameRect.top + frame->PageSize().Height(), c.Height() - 19);
  EXPECT_EQ(page.left - frameRect.left + frame->PageSize().Width(), c.Width() - 19);
}

// A page 10 px too wide and 5 px less high than the frame: the horizontal
// bar's room makes the vertical bar needed too.
TEST_F(ScrollFrameTest, OneBarsRoomCanMakeTheOtherBarNeeded) {
  Make(191);
  Fit(-10, 5);
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  EXPECT_TRUE(HasVisibleStyle(Bar(kScrollBarVertical)));
  int min = -1, max = -1;
  Range(kScrollBarVertical, &min, &max);
  EXPECT_EQ(max, 19 - 5);
}

// A notch of the wheel anywhere over the page: the frame scrolls 40 px down
// (up with the turn back), up to the end of its range; across where it has
// only the horizontal bar; a frame without a bar stays.
TEST_F(ScrollFrameTest, TheWheelOverThePageScrollsItsFrame) {
  Make(191);
  ASSERT_TRUE(user_input::ShowActive(host.GetWidget()));
  QWidget* page = frame->Page()->GetWidget();
  const HWND f = frame->GetSafeHwnd();
  const auto fit = [&](int dw, int dh) {
    host.GetWidget()->resize(frame->PageSize().Width() + 200, frame->PageSize().Height() + 200);
    Fit(dw, dh);
  };
  fit(40, -100);
  user_input::TurnWheel(page, -1);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), 40);
  EXPECT_EQ(GetWindowRect(frame->Page()->GetSafeHwnd()).top - GetWindowRect(f).top, -40);
  user_input::TurnWheel(page, -2);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), 100);
  user_input::TurnWheel(page, 1);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), 60);
  // At either end the wheel goes on to the window around.
  EXPECT_EQ(host.wheels, 0);
  user_input::TurnWheel(page, -3);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), 100);
  EXPECT_EQ(host.wheels, 0);
  user_input::TurnWheel(page, -1);
  EXPECT_EQ(host.wheels, 1);

  fit(-100, 40);
  user_input::TurnWheel(page, -1);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarHorizontal), 40);

  fit(40, 30);
  user_input::TurnWheel(page, -1);
  EXPECT_EQ(ScrollBarGetPos(f, kScrollBarVertical), 0);
  EXPECT_EQ(GetWindowRect(frame->Page()->GetSafeHwnd()).top, GetWindowRect(f).top);
}

// A control out of sight comes into the frame's visible area, one below it
// by scrolling down, one above it by scrolling back up; one in sight stays.
TEST_F(ScrollFrameTest, ScrollIntoViewBringsAControlOfThePageInside) {
  frame = std::make_unique<CScrollDlg>(190, host.GetSafeHwnd());  // the GSM recording page
  ASSERT_TRUE(frame->Create(host.GetSafeHwnd()));
  Fit(40, -frame->PageSize().Height() / 2);
  ASSERT_TRUE(HasVisibleStyle(Bar(kScrollBarVertical)));
  ASSERT_FALSE(HasVisibleStyle(Bar(kScrollBarHorizontal)));
  const HWND page = frame->Page()->GetSafeHwnd();
  HWND top{}, bottom{};
  const DialogTemplate* recording = FindPageTemplate(190);
  ASSERT_NE(recording, nullptr);
  for (const ControlTemplate* c : ControlsOf(*recording)) {
    const HWND w = GetDlgItem(page, c->id);
    if (!w || !HasVisibleStyle(w)) continue;
    if (!top || GetWindowRect(w).top < GetWindowRect(top).top) top = w;
    if (!bottom || GetWindowRect(w).bottom > GetWindowRect(bottom).bottom) bottom = w;
  }
  ASSERT_TRUE(top && bottom);
  const auto inside = [&](HWND w) {
    const RECT f = GetWindowRect(frame->GetSafeHwnd()), r = GetWindowRect(w);
    return r.top >= f.top && r.bottom <= f.top + GetClientRect(frame->GetSafeHwnd()).Height();
  };
  ASSERT_TRUE(inside(top));
  ASSERT_FALSE(inside(bottom));
  frame->ScrollIntoView(bottom);
  EXPECT_TRUE(inside(bottom));
  EXPECT_GT(ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical), 0);
  const int pos = ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical);
  frame->ScrollIntoView(bottom);
  EXPECT_EQ(ScrollBarGetPos(frame->GetSafeHwnd(), kScrollBarVertical), pos);
  EXPECT_FALSE(inside(top));
  frame->ScrollIntoView(top);
  EXPECT_TRUE(inside(top));
}

}  // namespace
}  // namespace qv
