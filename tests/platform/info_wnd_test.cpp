/*
 * Shows CInfoWnd balloons beside the edits of a dialog and checks their place, text, colour and
 * effect on the focus. A balloon must be created before it is shown, and it appears only while
 * some widget has the focus, so the fixture activates the dialog and focuses an edit first.
 * SetPlacement picks the side and ShowNear then positions the balloon against a control's screen
 * rectangle.
 */
#include <QImage>
#include <QLineEdit>

#include "gui_test.h"
#include "platform/controls.h"
#include "platform/info_wnd.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;

namespace {

const DialogTemplate kDialog = Dialog(9701, "", {Edit(1040), Edit(1041)});

class InfoWndTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
    dialog.GetWidget()->move(200, 200);
    ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
    // The focus sits on 1041 while most balloons point at 1040, so one that took the focus or
    // moved it to its control would be noticed.
    SetFocus(dialog.GetDlgItem(1041));
  }
  CDialog dialog{kDialog};
};

TEST_F(InfoWndTest, TheBalloonStandsWhereItsPlacementSays) {
  CInfoWnd info(RGB(255, 129, 129));
  ASSERT_TRUE(info.Create(dialog.GetSafeHwnd()));
  const HWND control = dialog.GetDlgItem(1040);
  const RECT c = GetWindowRect(control);
  struct Case {
    int placement;
    bool below, right, left;
  };
  // 1 is below, 8 right, 2 left and 0 above. The last row combines 8 and 2 into 10 and expects the
  // right side, so right wins over left.
  for (const Case& k : {Case{1, true, false, false}, Case{8, false, true, false}, Case{2, false, false, true},
                        Case{0, false, false, false}, Case{10, false, true, false}}) {
    SCOPED_TRACE(k.placement);
    // Needed in each round, because ShowNear on a visible balloon would keep the previous place.
    info.Hide();
    info.SetPlacement(k.placement);
    info.ShowNear(control, "Ошибка");
    ASSERT_TRUE(info.IsShown());
    const RECT t = info.GetTextRect();
    if (k.below) {
      EXPECT_EQ(t.left, c.left);
      EXPECT_EQ(t.top, c.bottom + 2);
    } else if (k.right) {
      EXPECT_EQ(t.left, c.right + 2);
      EXPECT_EQ(t.top, c.top);
    } else if (k.left) {
      EXPECT_EQ(t.right, c.left - 2);
      EXPECT_EQ(t.top, c.top);
    } else {
      EXPECT_EQ(t.left, c.left);
      EXPECT_EQ(t.bottom, c.top - 2);
    }
    // The window lies 3 pixels left and 1 above the text, 3 wider.
    const RECT w = GetWindowRect(info.GetSafeHwnd());
    EXPECT_EQ(w.left, t.left - 3);
    EXPECT_EQ(w.top, t.top - 1);
    // For a text at left 100 with width 60, the window starts at 97 and is 63 wide, so both end at
    // 160.
    EXPECT_EQ(w.Width(), t.Width() + 3);
  }
  EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1041));  // shown without taking the focus
}

TEST_F(InfoWndTest, ASecondShowWhileShownChangesNothing) {
  CInfoWnd info(RGB(255, 129, 129));
  ASSERT_TRUE(info.Create(dialog.GetSafeHwnd()));
  info.ShowNear(dialog.GetDlgItem(1040), "Первый");
  const RECT first = info.GetTextRect();
  info.ShowNear(dialog.GetDlgItem(1041), "Второй текст");
  // The text is kept with one space added on each side.
  EXPECT_EQ(info.GetText(), " Первый ");
  EXPECT_EQ(info.GetTextRect().left, first.left);
  EXPECT_EQ(info.GetTextRect().top, first.top);
}

TEST_F(InfoWndTest, AboveAControlAtTheTopOfTheScreenTheBalloonGoesToANegativeY) {
  CInfoWnd info(RGB(255, 129, 129));
  ASSERT_TRUE(info.Create(dialog.GetSafeHwnd()));
  dialog.GetWidget()->move(50, 0);
  // The move is served first, so that the rectangle read next is the one ShowNear will use.
  ServePendingMessages();
  const RECT c = GetWindowRect(dialog.GetDlgItem(1040));
  info.ShowNear(dialog.GetDlgItem(1040), "Ошибка");
  EXPECT_LT(info.GetTextRect().top, 0);
  EXPECT_EQ(info.GetTextRect().bottom, c.top - 2);
}

TEST_F(InfoWndTest, NothingIsShownWhenNoWindowHasTheFocus) {
  CInfoWnd info(RGB(255, 129, 129));
  CInfoWnd not_created(RGB(255, 129, 129));
  ASSERT_TRUE(info.Create(dialog.GetSafeHwnd()));
  // Tried while an edit still has the focus, so the missing Create is the only reason nothing
  // appears.
  not_created.ShowNear(dialog.GetDlgItem(1040), "x");
  EXPECT_FALSE(not_created.IsShown());
  QApplication::focusWidget()->clearFocus();
  ASSERT_EQ(QApplication::focusWidget(), nullptr);
  info.ShowNear(dialog.GetDlgItem(1040), "x");
  EXPECT_FALSE(info.IsShown());
}

TEST_F(InfoWndTest, EveryBalloonPaintsWithTheFirstColour) {
  CInfoWnd first(RGB(10, 200, 30));
  // Read back rather than assumed to be the colour above, since an earlier test in the same
  // process may have made the first balloon.
  const COLORREF shared = CInfoWnd::SharedBackground();  // the first ever made in this process
  CInfoWnd second(RGB(0, 0, 255));
  EXPECT_EQ(CInfoWnd::SharedBackground(), shared);
  ASSERT_TRUE(second.Create(dialog.GetSafeHwnd()));
  second.ShowNear(dialog.GetDlgItem(1040), "Ошибка ввода");
  QWidget* popup = detail::WidgetOf(second.GetSafeHwnd());
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->objectName(), CInfoWnd::kClassName);
  const QImage image = popup->grab().toImage();
  // Column 1 lies left of the text, which starts 3 pixels in, so the pixel at mid-height shows
  // plain background.
  const QColor inside = image.pixelColor(1, image.height() / 2);  // between border and text
  EXPECT_EQ(inside, QColor(GetRValue(shared), GetGValue(shared), GetBValue(shared)));
  EXPECT_NE(inside, QColor(0, 0, 255));
}

}  // namespace
