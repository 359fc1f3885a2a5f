// What a report-view list tells its dialog: selection changes by the user and
// by code, clicks of both buttons, keys before the list acts on them, and the
// info tip of the row under the cursor.
#include <boost/thread.hpp>

#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <cstdio>

#include "gui_test.h"
#include "platform/gui_thread.h"
#include "platform/list.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;

namespace {

const DialogTemplate kLists = Dialog(9501, "",
                                     {
                                         List(1098, {"Таблица", "Канал", "Точек"}).Height(120),
                                     });

// Records the list notifications with their details.
class ListDialog : public CDialog {
 public:
  struct Note {
    int code;
    int item;
    int sub_item;
    UINT new_state;
    UINT old_state;
    int selected_then;  // the list's selection when the notification came
  };
  ListDialog() : CDialog(kLists) {}
  std::vector<Note> notes;
  std::vector<WORD> keys;
  bool gui_thread_only = true;

  std::vector<Note> Of(int code) const {
    std::vector<Note> out;
    for (const Note& n : notes) {
      if (n.code == code) out.push_back(n);
    }
    return out;
  }

  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_NOTIFY) {
      gui_thread_only = gui_thread_only && IsGuiThread();
      const auto* hdr = reinterpret_cast<const NMHDR*>(l);
      const int selected = ListGetSelectedItem(GetSafeHwnd(), 1098);
      if (hdr->code == LVN_KEYDOWN) {
        keys.push_back(reinterpret_cast<const NMLVKEYDOWN*>(l)->wVKey);
        notes.push_back({hdr->code, -1, 0, 0, 0, selected});
      } else if (hdr->code == LVN_GETINFOTIP) {
        const auto* tip = reinterpret_cast<const NMLVGETINFOTIP*>(l);
        if (tip->iItem != 2) std::snprintf(tip->pszText, static_cast<size_t>(tip->cchTextMax), "Строка %d", tip->iItem);
        notes.push_back({hdr->code, tip->iItem, tip->iSubItem, 0, 0, selected});
      } else {
        const auto* lv = reinterpret_cast<const NMLISTVIEW*>(l);
        notes.push_back({hdr->code, lv->iItem, lv->iSubItem, lv->uNewState, lv->uOldState, selected});
      }
    }
    return CDialog::WindowProc(msg, w, l);
  }
};

class ListNotifyTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
    h = dialog.GetSafeHwnd();
    list = As<QTableView>(h, 1098);
    ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(ListInsertRow(h, 1098, i, {"ID " + std::to_string(i), std::to_string(i), "10"}), i);
    }
    dialog.notes.clear();
  }
  QPoint CellCentre(int row, int column) { return list->visualRect(list->model()->index(row, column)).center(); }

  ListDialog dialog;
  HWND h;
  QTableView* list = nullptr;
};

TEST_F(ListNotifyTest, ARowGoesInWholeAndQuietly) {
  EXPECT_EQ(ListInsertRow(h, 1098, 1, {"ID 7", "5", "1024", "лишняя"}), 1);  // cells past the columns left out
  EXPECT_EQ(ListInsertRow(h, 1098, 99, {"ID 8"}), 4);                        // past the end: appended
  EXPECT_EQ(ListGetItemCount(h, 1098), 5);
  EXPECT_EQ(ListGetItemText(h, 1098, 1, 0), "ID 7");
  EXPECT_EQ(ListGetItemText(h, 1098, 1, 2), "1024");
  EXPECT_EQ(ListGetItemText(h, 1098, 2, 0), "ID 1");
  EXPECT_EQ(ListGetItemText(h, 1098, 4, 1), "");
  ListSetItemData(h, 1098, 4, 99);
  EXPECT_EQ(ListGetItemData(h, 1098, 4), 99);
  EXPECT_TRUE(dialog.notes.empty());
  EXPECT_EQ(ListInsertRow(h, 4321, 0, {"нет списка"}), -1);
}

TEST_F(ListNotifyTest, ASelectionByCodeReportsEveryRowThatChanged) {
  ListSetSelectedItem(h, 1098, 1);
  ListSetSelectedItem(h, 1098, 2);
  ListSetSelectedItem(h, 1098, -1);
  const auto changes = dialog.Of(LVN_ITEMCHANGED);
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_EQ(changes[0].item, 1);
  EXPECT_EQ(changes[0].new_state, LVIS_SELECTED);
  EXPECT_EQ(changes[1].item, 1);  // the old row goes first
  EXPECT_EQ(changes[1].new_state, 0u);
  EXPECT_EQ(changes[1].old_state, LVIS_SELECTED);
  EXPECT_EQ(changes[2].item, 2);
  EXPECT_EQ(changes[2].new_state, LVIS_SELECTED);
  EXPECT_EQ(changes[2].selected_then, 2);  // the list already shows it
  EXPECT_EQ(changes[3].item, 2);
  EXPECT_EQ(changes[3].new_state, 0u);

  // From a worker too; the dialog hears it on the GUI thread.
  dialog.notes.clear();
  boost::thread worker([&] {
    ListInsertRow(h, 1098, 3, {"ID 3", "3", "0"});
    ListSetSelectedItem(h, 1098, 3);
  });
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  ASSERT_EQ(dialog.Of(LVN_ITEMCHANGED).size(), 1u);
  EXPECT_EQ(dialog.Of(LVN_ITEMCHANGED)[0].item, 3);
  EXPECT_TRUE(dialog.gui_thread_only);

  dialog.notes.clear();
  ListDeleteAllItems(h, 1098);
  EXPECT_TRUE(dialog.notes.empty());
}

TEST_F(ListNotifyTest, ClicksOfBothButtonsNameTheCellUnderTheCursor) {
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 1));
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, CellCentre(0, 2));
  QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, QPoint(5, list->viewport()->height() - 3));

  const auto clicks = dialog.Of(NM_CLICK);
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].item, 2);
  EXPECT_EQ(clicks[0].sub_item, 1);
  EXPECT_EQ(clicks[0].selected_then, 2);  // the click's selection is made when it reports
  const auto right = dialog.Of(NM_RCLICK);
  ASSERT_EQ(right.size(), 2u);
  EXPECT_EQ(right[0].item, 0);
  EXPECT_EQ(right[0].sub_item, 2);
  EXPECT_EQ(right[0].selected_then, 0);  // a right click selects its row, as in Win32
  EXPECT_EQ(right[1].item, -1);          // below the last row
  const auto changes = dialog.Of(LVN_ITEMCHANGED);
  ASSERT_GE(changes.size(), 3u);
  EXPECT_EQ(changes[0].item, 2);
  EXPECT_EQ(changes[0].new_state, LVIS_SELECTED);

  // A double click: press and release, then the double-click press and its release.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 0));
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 0));
  QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(1, 0));
  ASSERT_EQ(dialog.Of(NM_DBLCLK).size(), 1u);
  EXPECT_EQ(dialog.Of(NM_DBLCLK)[0].item, 1);
  EXPECT_EQ(dialog.Of(NM_CLICK).size(), 2u);  // the release that ends a double click is no click
}

TEST_F(ListNotifyTest, KeysAreReportedBeforeTheListActsOnThem) {
  ListSetSelectedItem(h, 1098, 0);
  list->setCurrentIndex(list->model()->index(0, 0));
  list->setFocus();
  dialog.notes.clear();
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Delete);
  QTest::keyClick(list, Qt::Key_A);
  ASSERT_EQ(dialog.keys, (std::vector<WORD>{VK_DOWN, VK_DELETE, 'A'}));
  const auto keys = dialog.Of(LVN_KEYDOWN);
  EXPECT_EQ(keys[0].selected_then, 0);  // the selection had not moved yet
  EXPECT_EQ(ListGetSelectedItem(h, 1098), 1);
}

TEST_F(ListNotifyTest, TheRowUnderTheCursorAsksItsDialogForItsTip) {
  auto ask = [&](QPoint at) {
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
  };
  ask(CellCentre(1, 2));
  const auto asked = dialog.Of(LVN_GETINFOTIP);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].item, 1);
  EXPECT_EQ(asked[0].sub_item, 2);
  EXPECT_TRUE(WaitUntil([] { return QToolTip::isVisible(); }, 2000));
  EXPECT_EQ(QToolTip::text(), "Строка 1");

  ask(CellCentre(2, 0));  // the dialog gives no tip for row 2
  EXPECT_EQ(dialog.Of(LVN_GETINFOTIP).size(), 2u);
  EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }, 2000));

  ask(QPoint(5, list->viewport()->height() - 3));  // no row: nobody is asked
  EXPECT_EQ(dialog.Of(LVN_GETINFOTIP).size(), 2u);
}

}  // namespace
