// The keyboard follows the eye: at 1024x600, on every page of six models,
// Tab from the tab strip goes through the page's controls, then the bottom
// row, then the profile list and its buttons, and back to the strip; each
// stop shows when it has the focus (its frame scrolls to it); a group of
// radio buttons is one stop, and its arrows move within it; radio buttons
// are radio buttons to accessibility tools; a strip's scroll arrows are no
// stop.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "app/tab_sets.h"
#include "main_dialog_fixture.h"
#include "platform/control_widgets.h"
#include "platform/tab.h"
#include "platform/window_registry.h"
#include "resources/st_event_pages.h"
#include "support/user_input.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// One model of each family, on the wire layout of a late firmware.
struct Model {
  const char* name;
  int kind;
  uint8_t type;
  uint32_t fw;
};
constexpr Model kModels[] = {
    {"Quorvel GSM 2", 0, 0, 103}, {"Quorvel GSM 3", 3, 3, 112},  {"Quorvel GSM 4", 4, 4, 207},
    {"Quorvel GSM 5", 5, 5, 209}, {"Quorvel WiFi 5", 6, 6, 110}, {"Quorvel ST", 7, 7, 107},
};

// Where the main dialog's stops outside the page come in the Tab order.
constexpr int kOutsideOrder[] = {res::kStopGprsCheck, res::kReadProfileButton, res::kWriteProfileButton,
                                 res::kProfileCombo,  res::kSaveProfileButton, res::kDeleteProfileButton};

// A window's part that shows on the screen: its rectangle in the top-level
// window's coordinates, cut by every window around it.
QRect Shown(const QWidget* w) {
  QRect shown(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    shown &= QRect(p->mapTo(p->window(), QPoint(0, 0)), p->size());
  return shown & w->window()->rect();
}

// A control shows when it has the focus: whole, or from its top left corner
// where it is larger than the room.
bool SeenWhenFocused(const QWidget* w) {
  const QRect all(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  const QRect room = Shown(w->parentWidget());
  const auto axis = [](int from, int length, int roomFrom, int roomLength) {
    if (length <= roomLength) return from >= roomFrom && from + length <= roomFrom + roomLength;
    return from >= roomFrom && from < roomFrom + roomLength;
  };
  return axis(all.left(), all.width(), room.left(), room.width()) &&
         axis(all.top(), all.height(), room.top(), room.height());
}

std::string Describe(const QWidget* w) {
  const HWND h = detail::HandleOfWidget(w);
  const detail::WindowEntry* e = detail::Find(h);
  std::string text = w->metaObject()->className();
  if (e) text += " id " + std::to_string(e->id);
  if (auto* b = dynamic_cast<const QAbstractButton*>(w)) text += " \"" + b->text().toStdString() + "\"";
  return text;
}

class KeyboardReach : public MainDialogFixture {
 protected:
  CQuorvelRSetupDlg& Open() {
    ScopedModalHook cancel([](CDialog& d) { d.EndDialog(IDCANCEL); });
    CQuorvelRSetupDlg& dlg = Start();
    QWidget* main = dlg.GetWidget();
    EXPECT_TRUE(user_input::ShowActive(main));
    main->resize(1024, 600);
    QApplication::processEvents();
    EXPECT_EQ(main->size(), QSize(1024, 600));
    return dlg;
  }

  // From the strip, Tab round the whole window: the page's stops first, then
  // the stops outside it in their order, then the strip again.
  void WalkFromTheStrip(CQuorvelRSetupDlg& dlg, QTabBar* strip, const QWidget* page, const std::string& where) {
    strip->setFocus(Qt::TabFocusReason);
    std::vector<const QWidget*> inside;
    std::vector<int> outside;
    std::set<const void*> groups;
    bool outsideSeen = false;
    for (int step = 0; step < 600; ++step) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      const QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr) << where;
      if (w == strip) break;
      if (qobject_cast<const QToolButton*>(w) && qobject_cast<const QTabBar*>(w->parentWidget()))
        ADD_FAILURE() << where << ": a scroll arrow of a strip is a stop";
      if (!page->isAncestorOf(w)) {
        outsideSeen = true;
        if (const detail::WindowEntry* e = detail::Find(detail::HandleOfWidget(w))) outside.push_back(e->id);
        continue;
      }
      if (outsideSeen) ADD_FAILURE() << where << ": " << Describe(w) << " comes after the bottom row";
      inside.push_back(w);
      if (!SeenWhenFocused(w)) ADD_FAILURE() << where << ": " << Describe(w) << " is not in view when it has the focus";
      if (auto* radio = dynamic_cast<const detail::RadioWidget*>(w); radio && radio->group) {
        if (!groups.insert(radio->group.get()).second)
          ADD_FAILURE() << where << ": " << Describe(w) << " is a second stop of its radio group";
      }
    }
    EXPECT_EQ(QApplication::focusWidget(), strip) << where << ": Tab never came back to the strip";
    EXPECT_FALSE(inside.empty()) << where << ": no control of the page is a stop";
    std::vector<int> expected;
    for (int id : kOutsideOrder)
      if (IsWindowEnabled(GetDlgItem(Hwnd(), id)) && IsWindowVisible(GetDlgItem(Hwnd(), id))) expected.push_back(id);
    EXPECT_EQ(outside, expected) << where;
    (void)dlg;
  }

  // Every radio button of the page tells accessibility tools what it is.
  static void ExpectRadiosAnnounced(const QWidget* page, const std::string& where) {
    for (QWidget* w : page->findChildren<QWidget*>()) {
      if (!dynamic_cast<detail::RadioWidget*>(w)) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(a, nullptr) << where;
      EXPECT_EQ(a->role(), QAccessible::RadioButton) << where << ": " << Describe(w);
      EXPECT_EQ(a->state().checked, static_cast<bool>(static_cast<QAbstractButton*>(w)->isChecked())) << where;
    }
  }
};

TEST_F(KeyboardReach, EveryStopOfEveryPageShowsWhenFocusedAt1024x600) {
  CQuorvelRSetupDlg& dlg = Open();
  CQVTabCtrl& tabs = dlg.TabHost();
  auto* strip = detail::WidgetOf(GetDlgItem(Hwnd(), res::kTabHost))->findChild<QTabBar*>();
  ASSERT_NE(strip, nullptr);
  for (const Model& m : kModels) {
    tabs.SetModel(ModelKind{m.kind}, 0);
    tabs.SetWireLayout(m.type, m.fw);
    const std::vector<TabEntry> entries = TabSetOf(ModelKind{m.kind}, 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      TabSetCurSel(Hwnd(), res::kTabHost, static_cast<int>(i));
      tabs.ShowPage(static_cast<int>(i));
      QApplication::processEvents();
      const std::string where = std::string(m.name) + " tab " + std::to_string(i) + " page " +
                                std::to_string(entries[i].dialogId);
      const QWidget* page = detail::WidgetOf(tabs.CurrentPage());
      ExpectRadiosAnnounced(page, where);
      WalkFromTheStrip(dlg, strip, page, where);
      // The states page shows its second event page on its own strip.
      if (entries[i].dialogId == 225) {
        auto* inner =
            detail::WidgetOf(GetDlgItem(tabs.PageOf(225)->GetSafeHwnd(), res::kStEventsTab))->findChild<QTabBar*>();
        ASSERT_NE(inner, nullptr);
        inner->setCurrentIndex(1);
        QApplication::processEvents();
        WalkFromTheStrip(dlg, strip, page, where + " on its parameter events");
        inner->setCurrentIndex(0);
      }
      tabs.LayoutPages();  // back to unscrolled
    }
  }
}

// On the oldest model's "Общие" page the arrows move within a radio group
// and check the button they reach, round from the last to the first; Tab
// leaves the group.
TEST_F(KeyboardReach, TheArrowsMoveWithinARadioGroup) {
  CQuorvelRSetupDlg& dlg = Open();
  CQVTabCtrl& tabs = dlg.TabHost();
  tabs.SetModel(ModelKind::kOldest, 0);
  QApplication::processEvents();
  const QWidget* page = detail::WidgetOf(tabs.CurrentPage());
  std::vector<detail::RadioWidget*> group;
  for (QWidget* w : page->findChildren<QWidget*>())
    if (auto* r = dynamic_cast<detail::RadioWidget*>(w); r && r->group && r->group->size() > 1) {
      group = *r->group;
      break;
    }
  ASSERT_GT(group.size(), 1u) << "the page has a radio group";
  group.front()->click();
  group.front()->setFocus(Qt::TabFocusReason);
  for (size_t step = 1; step <= group.size(); ++step) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    detail::RadioWidget* now = group[step % group.size()];
    EXPECT_EQ(QApplication::focusWidget(), now) << step;
    EXPECT_TRUE(now->isChecked()) << step;
    for (detail::RadioWidget* other : group) EXPECT_EQ(other->isChecked(), other == now) << step;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), group.back());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_TRUE(std::find(group.begin(), group.end(), QApplication::focusWidget()) == group.end());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), group.back()) << "Shift+Tab comes back to the checked button";
}

}  // namespace
}  // namespace qv::test
