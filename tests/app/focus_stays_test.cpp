// The focus stays where the user put it: after a click on a tab the arrows
// switch tabs and never reach the profile list; a click on a page's ground
// takes the focus from the list; the list answers keys only once the user
// chose it. The working profile read from the controller ("---") stays.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/tab_sets.h"
#include "main_dialog_fixture.h"
#include "platform/window_registry.h"
#include "resources/st_event_pages.h"
#include "support/user_input.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

constexpr const char* kFromController = "---";

struct Set {
  int kind, variant;
};
constexpr Set kSets[] = {{0, 0}, {5, 0}, {5, 1}, {6, 0}, {7, 0}};
constexpr Qt::Key kArrows[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};

void Settle() {
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// The tab an arrow leads to from tab i of n: the strip does not wrap.
int After(Qt::Key arrow, int i, int n) {
  const bool back = arrow == Qt::Key_Left || arrow == Qt::Key_Up;
  return back ? std::max(i - 1, 0) : std::min(i + 1, n - 1);
}

const char* Name(Qt::Key key) {
  switch (key) {
    case Qt::Key_Left: return "Left";
    case Qt::Key_Right: return "Right";
    case Qt::Key_Up: return "Up";
    default: return "Down";
  }
}

// The strip of titles of a tab control.
QTabBar* StripOf(HWND dialog, int id) { return detail::WidgetOf(GetDlgItem(dialog, id))->findChild<QTabBar*>(); }

class FocusStays : public MainDialogFixture {
 protected:
  // An ST controller read at the start: the list shows "---" and nothing changes it behind the test.
  CQuorvelRSetupDlg& OpenRead() {
    Controller(DefaultKeyController(7, 107));
    CQuorvelRSetupDlg& dlg = StartOnModel(7);
    EXPECT_TRUE(WaitFor([&] { return ComboItem(0) == kFromController && ComboSelection() == 0; }));
    dlg.StopPresencePoll();
    QWidget* main = dlg.GetWidget();
    main->resize(1600, 900);  // every title of the longest strip shows
    EXPECT_TRUE(user_input::ShowActive(main));
    Settle();
    items_ = platform::ComboGetCount(Hwnd(), res::kProfileCombo);
    return dlg;
  }

  // The profile read from the controller is the one shown, and the list is as it was.
  void ExpectProfileKept(const std::string& where) {
    EXPECT_EQ(ComboItem(0), kFromController) << where;
    EXPECT_EQ(ComboSelection(), 0) << where;
    EXPECT_EQ(platform::ComboGetCount(Hwnd(), res::kProfileCombo), items_) << where;
    EXPECT_EQ(Text(res::kProfileSourceText), kFromControllerText) << where;
    const QVDRV_Profile_t shown = dialog_->WorkingProfile();
    EXPECT_EQ(std::memcmp(&shown, &read_, sizeof read_), 0) << where;
  }

  static void Press(Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key);
    Settle();
  }

  int items_ = 0;
  QVDRV_Profile_t read_{};
};

TEST_F(FocusStays, AfterAClickOnEachTabTheArrowsSwitchTabsAndLeaveTheProfile) {
  CQuorvelRSetupDlg& dlg = OpenRead();
  read_ = dlg.WorkingProfile();
  CQVTabCtrl& tabs = dlg.TabHost();
  QTabBar* strip = StripOf(Hwnd(), res::kTabHost);
  ASSERT_NE(strip, nullptr);
  for (const Set set : kSets) {
    tabs.SetModel(ModelKind{set.kind}, set.variant);
    Settle();
    const std::vector<TabEntry> entries = TabSetOf(ModelKind{set.kind}, set.variant);
    const int n = static_cast<int>(entries.size());
    ASSERT_EQ(strip->count(), n);
    for (int i = 0; i < n; ++i) {
      for (const Qt::Key arrow : kArrows) {
        const std::string where = "kind " + std::to_string(set.kind) + "/" + std::to_string(set.variant) + " tab " +
                                  std::to_string(i) + ", " + Name(arrow);
        ASSERT_TRUE(strip->rect().contains(strip->tabRect(i))) << where;
        QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(i).center());
        Settle();
        ASSERT_EQ(strip->currentIndex(), i) << where;
        EXPECT_EQ(QApplication::focusWidget(), strip) << where;
        Press(arrow);
        const int to = After(arrow, i, n);
        EXPECT_EQ(strip->currentIndex(), to) << where;
        EXPECT_EQ(tabs.CurrentPage(), tabs.ShownWindowOf(entries[static_cast<size_t>(to)].dialogId)) << where;
        ExpectProfileKept(where);
      }
    }
  }
  EXPECT_TRUE(boxes_.Texts().empty());
}

// The states page's own strip of its two event pages behaves the same.
TEST_F(FocusStays, TheStatesPagesStripTakesTheArrowsToo) {
  CQuorvelRSetupDlg& dlg = OpenRead();
  read_ = dlg.WorkingProfile();
  CQVTabCtrl& tabs = dlg.TabHost();
  QTabBar* strip = StripOf(Hwnd(), res::kTabHost);
  const std::vector<TabEntry> entries = TabSetOf(ModelKind::kSt, 0);
  int states = 0;
  while (entries[static_cast<size_t>(states)].dialogId != 225) ++states;
  QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(states).center());
  Settle();
  QTabBar* inner = StripOf(tabs.PageOf(225)->GetSafeHwnd(), res::kStEventsTab);
  ASSERT_NE(inner, nullptr);
  for (int i = 0; i < 2; ++i) {
    for (const Qt::Key arrow : kArrows) {
      const std::string where = std::string("events tab ") + std::to_string(i) + ", " + Name(arrow);
      QTest::mouseClick(inner, Qt::LeftButton, Qt::NoModifier, inner->tabRect(i).center());
      Settle();
      EXPECT_EQ(QApplication::focusWidget(), inner) << where;
      Press(arrow);
      EXPECT_EQ(inner->currentIndex(), After(arrow, i, 2)) << where;
      EXPECT_EQ(strip->currentIndex(), states) << where;
      ExpectProfileKept(where);
    }
  }
}

// A click on a page where no control is (a text of it) takes the focus from
// the list; a focus that code gives the list, or that falls to it when the
// control that had it goes, does not let the arrows change the profile; the
// user's own Tab to the list does.
TEST_F(FocusStays, TheListChangesOnlyByTheUsersChoiceInIt) {
  CQuorvelRSetupDlg& dlg = OpenRead();
  read_ = dlg.WorkingProfile();
  QWidget* list = detail::WidgetOf(GetDlgItem(Hwnd(), res::kProfileCombo));
  ASSERT_NE(list, nullptr);

  // The list had the focus from the start, given by no one.
  list->setFocus(Qt::ActiveWindowFocusReason);
  for (const Qt::Key arrow : kArrows) Press(arrow);
  ExpectProfileKept("focus from the start");

  const HWND page = dlg.TabHost().CurrentPage();
  QLabel* text = nullptr;
  for (QLabel* l : detail::WidgetOf(page)->findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) {
      text = l;
      break;
    }
  ASSERT_NE(text, nullptr);
  QTest::mouseClick(list, Qt::LeftButton);  // the user's choice: its list opens
  Settle();
  if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  Settle();
  QTest::mouseClick(text, Qt::LeftButton, Qt::NoModifier, text->rect().center());
  Settle();
  ASSERT_NE(QApplication::focusWidget(), list);
  EXPECT_TRUE(detail::WidgetOf(page)->isAncestorOf(QApplication::focusWidget()) ||
              QApplication::focusWidget() == detail::WidgetOf(page));
  for (const Qt::Key arrow : kArrows) Press(arrow);
  ExpectProfileKept("after a click on a text of the page");

  SetFocus(GetDlgItem(Hwnd(), res::kProfileCombo));
  for (const Qt::Key arrow : kArrows) Press(arrow);
  ExpectProfileKept("focus from code");

  // The write button goes grey while it has the focus: the focus moves on by itself.
  QWidget* write = detail::WidgetOf(GetDlgItem(Hwnd(), res::kWriteProfileButton));
  EnableWindow(GetDlgItem(Hwnd(), res::kWriteProfileButton), true);
  write->setFocus(Qt::TabFocusReason);
  EnableWindow(GetDlgItem(Hwnd(), res::kWriteProfileButton), false);
  Settle();
  if (QApplication::focusWidget() != list) list->setFocus(Qt::TabFocusReason);  // where a wrap would bring it
  for (const Qt::Key arrow : kArrows) Press(arrow);
  ExpectProfileKept("focus fallen to the list");

  // Shift+Tab from the strip back to the list: the user's choice, and Down picks the next profile.
  QTabBar* strip = StripOf(Hwnd(), res::kTabHost);
  QTest::mouseClick(strip, Qt::LeftButton, Qt::NoModifier, strip->tabRect(0).center());
  Settle();
  for (int i = 0; i < 8 && QApplication::focusWidget() != list; ++i) Press(Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), list);
  Press(Qt::Key_Down);
  EXPECT_NE(ComboItem(0), kFromController);
  EXPECT_EQ(Text(res::kProfileSourceText), kFromFileText);
}

}  // namespace
}  // namespace qv::test
