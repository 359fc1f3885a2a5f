/*
 * Checks what a main dialog carries around its controls: a menu whose items arrive as commands,
 * and a status bar with texts, icons and a progress control. The menu and the bar are attached to
 * the dialog's handle, so the dialog is created first in each test. Commands are counted by a
 * recording dialog, while the right-click test uses a dialog of its own that keeps the window and
 * point of the message. The icon test counts paint events and then compares grabbed images.
 */
#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QStatusBar>

#include "gui_test.h"
#include "platform/dialog_widget.h"
#include "platform/icons.h"
#include "platform/menu.h"
#include "platform/messages.h"
#include "platform/status_bar.h"
#include "platform/value_controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;
using platform_test::RecordingDialog;

namespace {

const DialogTemplate kMain = Dialog(9501, "Quorvel-Setup", {Tab(1000)}).Style(dialog_style::Resizable);

// What follows the tab is the shortcut; GetMenuItemText returns the whole string, tab included.
const MenuTemplate kMenu = {
    .id = 129,
    .popups = {
        Popup("Файл", {Item(32774, "Выход")}),
        Popup("Сервис", {Item(32784, "Диагностика...\tCtrl+D"), Separator(), Item(32786, "Обновление ПО...\tCtrl+U")}),
    }};

class MenuStatusTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
  }
  RecordingDialog dialog{kMain};
};

TEST_F(MenuStatusTest, MenuItemsSendTheirCommandWhileEnabled) {
  ASSERT_TRUE(SetMenu(dialog.GetSafeHwnd(), kMenu));
  EXPECT_EQ(GetMenuItemText(dialog.GetSafeHwnd(), 32786), "Обновление ПО...\tCtrl+U");
  EXPECT_TRUE(IsMenuItemEnabled(dialog.GetSafeHwnd(), 32786));  // all enabled at first
  EXPECT_TRUE(EnableMenuItem(dialog.GetSafeHwnd(), 32786, false));
  EXPECT_FALSE(IsMenuItemEnabled(dialog.GetSafeHwnd(), 32786));
  // No item has the number 4242, so there is nothing to change and the call reports failure.
  EXPECT_FALSE(EnableMenuItem(dialog.GetSafeHwnd(), 4242, false));

  auto* w = detail::DialogWidgetOf(dialog.GetSafeHwnd());
  w->menu_items.at(32784)->trigger();
  // A disabled QAction ignores trigger(), so this command is counted 0 times and the enabled one
  // above once.
  w->menu_items.at(32786)->trigger();  // disabled: nothing
  EXPECT_EQ(dialog.Count(32784, 0), 1);
  EXPECT_EQ(dialog.Count(32786, 0), 0);
}

TEST_F(MenuStatusTest, TheStatusBarHasPartsWithTextsIconsAndAProgressControl) {
  RegisterIcon(185, QIcon(QPixmap(16, 16)));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(dialog.GetSafeHwnd()));
  // The bar is also a child of the dialog, found under the number 32499.
  EXPECT_EQ(dialog.GetDlgItem(32499), bar.GetSafeHwnd());
  bar.SetParts({70, 80, 100});
  EXPECT_EQ(bar.GetParts(), 3);
  bar.SetText(0, "Контроллер \"Quorvel GSM 5\". ID=1234. Версия ПО: 3.08");
  bar.SetText(2, "COM3: ОК");
  bar.SetIcon(2, 185);
  EXPECT_EQ(bar.GetText(0), "Контроллер \"Quorvel GSM 5\". ID=1234. Версия ПО: 3.08");
  EXPECT_EQ(bar.GetText(2), "COM3: ОК");
  EXPECT_EQ(bar.GetIcon(2), 185);
  // The parts are 0 to 2; asking for part 7 gives an empty text.
  EXPECT_EQ(bar.GetText(7), "");

  ASSERT_TRUE(bar.CreateProgress(1, 1));
  // The progress control is reached through the dialog's handle and its number 1, like a control
  // from the template, though it sits in the bar.
  ProgressSetRange(dialog.GetSafeHwnd(), 1, 0, 50);
  ProgressSetStep(dialog.GetSafeHwnd(), 1, 1);
  ProgressSetPos(dialog.GetSafeHwnd(), 1, 49);
  ProgressStepIt(dialog.GetSafeHwnd(), 1);
  EXPECT_EQ(ProgressGetPos(dialog.GetSafeHwnd(), 1), 50);
  // From 49 one step gives 50, still inside the range. The next would give 51, and the position
  // reads 1, not 0 and not a value held at 50.
  ProgressStepIt(dialog.GetSafeHwnd(), 1);  // past the end it starts over
  EXPECT_EQ(ProgressGetPos(dialog.GetSafeHwnd(), 1), 1);

  // The part widths follow the shares of the width.
  dialog.GetWidget()->resize(1000, 400);
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  auto* status = dynamic_cast<QStatusBar*>(detail::WidgetOf(bar.GetSafeHwnd()));
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->width(), dialog.GetWidget()->width());
}

TEST(StatusBarClickTest, ARightClickOnTheStatusBarIsAContextMenuMessage) {
  // This is a plain TEST without the GuiTest fixture, so the application has to be made here
  // before any widget.
  EnsureApplication();
  struct MainDialog : CDialog {
    MainDialog() : CDialog(kMain) {
      // As in Win32, the first parameter carries the window that was clicked and the second packs
      // the screen point, x in the low word and y in the high one.
      OnMessage(WM_CONTEXTMENU, [this](WPARAM w, LPARAM l) {
        window = HwndFromWParam(w);
        point = {GET_X_LPARAM(l), GET_Y_LPARAM(l)};
        return LRESULT{0};
      });
    }
    HWND window;
    POINT point;
  } dialog;
  ASSERT_TRUE(dialog.Create());
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(dialog.GetSafeHwnd()));
  QWidget* status = detail::WidgetOf(bar.GetSafeHwnd());
  const QPoint global = status->mapToGlobal(QPoint(5, 5));
  QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), global);
  // sendEvent delivers before it returns, so the results can be checked without serving messages.
  QApplication::sendEvent(status, &e);
  EXPECT_EQ(dialog.window, bar.GetSafeHwnd());
  EXPECT_EQ(dialog.point.x, global.x());
  EXPECT_EQ(dialog.point.y, global.y());
}

// Paint events a widget receives.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  // Returning false lets the event go on to the widget, so counting does not stop the painting.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

// The icons are half transparent, so a wrong background behind them would show in the pixels. Qt
// repaints the parent beneath a child that is not opaque, which would count as a paint of the bar.
TEST_F(MenuStatusTest, ANewIconRepaintsOnlyItselfAndLooksAsOverTheBar) {
  QPixmap half(16, 16), other(16, 16);
  half.fill(QColor(255, 0, 0, 100));  // the bar shows through
  other.fill(QColor(0, 0, 255, 100));
  RegisterIcon(185, QIcon(half));
  RegisterIcon(180, QIcon(other));
  CStatusBar bar;
  ASSERT_TRUE(bar.Create(dialog.GetSafeHwnd()));
  bar.SetParts({70, 80, 100});
  bar.SetText(2, "COM3: ОК");
  bar.SetIcon(2, 185);
  dialog.GetWidget()->resize(1000, 400);
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  auto* status = dynamic_cast<QStatusBar*>(detail::WidgetOf(bar.GetSafeHwnd()));
  ASSERT_NE(status, nullptr);

  PaintCounter barPaints, dialogPaints;
  // Paints left over from showing the window must be served before the filters go in, or they
  // would be counted as caused by the icons.
  for (int i = 0; i < 5; ++i) {  // the first paint of the shown dialog is over
    RunOnGuiThread([] { QCoreApplication::processEvents(); });
    Sleep(10);
  }
  RunOnGuiThread([&] {
    status->installEventFilter(&barPaints);
    dialog.GetWidget()->installEventFilter(&dialogPaints);
  });
  // Part 2 shows 185 now, so each of the three calls is a real change. Events are served after
  // each one, so that the repaints are not merged into one.
  for (int icon : {180, 185, 180}) {
    bar.SetIcon(2, icon);
    RunOnGuiThread([] { QCoreApplication::processEvents(); });
  }
  RunOnGuiThread([&] {
    status->removeEventFilter(&barPaints);
    dialog.GetWidget()->removeEventFilter(&dialogPaints);
  });
  EXPECT_EQ(barPaints.paints, 0);
  EXPECT_EQ(dialogPaints.paints, 0);
  EXPECT_EQ(bar.GetIcon(2), 180);

  // The same pixels as an icon drawn over the bar's own background.
  QImage shown, overBar;
  RunOnGuiThread([&] {
    shown = dialog.GetWidget()->grab().toImage();
    // Without their own fill the labels let the bar's background through, which gives the
    // reference picture for the comparison.
    for (QLabel* label : status->findChildren<QLabel*>()) label->setAutoFillBackground(false);
    overBar = dialog.GetWidget()->grab().toImage();
  });
  EXPECT_EQ(shown, overBar);
}

}  // namespace
