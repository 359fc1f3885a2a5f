// What the controls report to their dialog, and when.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QWheelEvent>

#include "gui_test.h"
#include "platform/combo.h"
#include "platform/combo_texts.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/list.h"
#include "platform/tab.h"
#include "platform/value_controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::TemplateDialogTest;

namespace {

// The tests below lean on this layout: 1183 to 1185 form one radio group because GroupStart opens
// the next at 1178, the combo has four texts, the slider runs from 0 to 7, and the list has two
// columns.
const DialogTemplate kPage = Dialog(
    9301, "",
    {
        Row({Static("ID:"), Edit(1026)}),
        Row({Static("Фильтр остановок:"), Combo(1191, {"10 с", "30 c", "60 c", "180 c"})}),
        Check(1086, "\"Замораживать\" координаты"),
        Radio(1183, "ГЛОНАСС + GPS"),
        Radio(1184, "ГЛОНАСС"),
        Radio(1185, "GPS"),
        Radio(1178, "Всегда").GroupStart(),
        Radio(1179, "Иногда"),
        Row({Static("Громкость:"), Slider(1124, 0, 7)}),
        Tab(1329, {"По времени", "По параметрам"}),
        IpAddress(1020),
        TimePicker(1302, "HH:mm"),
        List(1156, {"№", "Время"}),
    });

// googletest builds a new fixture for each test, so the dialog's counts start from zero and no
// test sees another's changes.
class NotificationTest : public TemplateDialogTest {
 protected:
  NotificationTest() : TemplateDialogTest(kPage) {}
};

TEST_F(NotificationTest, AnEditReportsEveryTextSetAlsoFromCode) {
  SetDlgItemText(h, 1026, "1234");
  SetDlgItemText(h, 1026, "1234");  // the same text again still counts
  EXPECT_EQ(dialog.Count(1026, EN_CHANGE), 2);
  // One typed character is one more change, on top of the two made from code.
  QTest::keyClicks(platform_test::Widget(h, 1026), "5");
  EXPECT_EQ(dialog.Count(1026, EN_CHANGE), 3);
  EXPECT_EQ(GetDlgItemText(h, 1026), "12345");
  // 0 to -1 selects the whole text, so the replacement leaves just "7" of "12345" and counts as a
  // single change.
  EditSetSel(h, 1026, 0, -1);
  EditReplaceSel(h, 1026, "7");
  EXPECT_EQ(dialog.Count(1026, EN_CHANGE), 4);
  EXPECT_EQ(GetDlgItemText(h, 1026), "7");
}

TEST_F(NotificationTest, AComboHoldsNoSelectionUntilOneIsMade) {
  EXPECT_EQ(ComboGetCount(h, 1191), 4);
  EXPECT_EQ(ComboGetCurSel(h, 1191), CB_ERR);  // filled from the template, nothing selected
  EXPECT_EQ(GetDlgItemText(h, 1191), "");
  ComboResetContent(h, 1191);
  // The result is the index of the new item, counted from zero again after the reset.
  EXPECT_EQ(ComboAddString(h, 1191, "меньше 0,5 В"), 0);
  EXPECT_EQ(ComboAddString(h, 1191, "больше 2 В"), 1);
  EXPECT_EQ(ComboGetCurSel(h, 1191), CB_ERR);  // still none after filling from code
  EXPECT_EQ(ComboSetCurSel(h, 1191, 1), 1);
  EXPECT_EQ(GetDlgItemText(h, 1191), "больше 2 В");
  // With two items 5 is no index. The call returns CB_ERR and also drops the selection of item 1,
  // so a caller can't count on the old one staying.
  EXPECT_EQ(ComboSetCurSel(h, 1191, 5), CB_ERR);  // out of range clears
  EXPECT_EQ(ComboGetCurSel(h, 1191), CB_ERR);
  EXPECT_EQ(ComboSetCurSel(h, 1191, 0), 0);
  // Inserting at 0 pushes the selected item from 0 to 1, and the selection index has to move with
  // it.
  EXPECT_EQ(ComboInsertString(h, 1191, 0, "новый"), 0);
  EXPECT_EQ(ComboGetCurSel(h, 1191), 1);  // a selection follows its item
  // The inserted item has pushed this text from 1 to 2. It is found by its upper-case form, so the
  // search ignores case for Cyrillic letters too.
  EXPECT_EQ(ComboFindStringExact(h, 1191, "БОЛЬШЕ 2 В"), 2);
  EXPECT_EQ(dialog.Count(1191, CBN_SELCHANGE), 0);  // code never reports

  // The user's choice does.
  auto* combo = As<QComboBox>(h, 1191);
  combo->setFocus();
  // Down moves from item 1 to item 2, the last one, and as a user's action it gives the first
  // report of this test.
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(dialog.Count(1191, CBN_SELCHANGE), 1);
  EXPECT_EQ(ComboGetCurSel(h, 1191), 2);
}

TEST_F(NotificationTest, AComboTakesAllItsItemsAtOnceWithoutASelection) {
  // A selection is made first so that the next steps can show that replacing the items removes it.
  ComboSetCurSel(h, 1191, 1);
  // The result is the new number of items: the three texts replace the template's four and are not
  // added to them.
  EXPECT_EQ(ComboSetItems(h, 1191, {"а", "б", "в"}), 3);
  EXPECT_EQ(ComboGetCurSel(h, 1191), CB_ERR);
  EXPECT_EQ(ComboGetLBText(h, 1191, 2), "в");
  // An empty list is valid input and leaves an empty combo.
  EXPECT_EQ(ComboSetItems(h, 1191, {}), 0);
  EXPECT_EQ(dialog.Count(1191, CBN_SELCHANGE), 0);
}

// Item data stays with its item through inserts and deletes; new items hold
// 0; an empty text is an item too; appending to several combos keeps their
// own items before the new ones and leaves no selection.
TEST_F(NotificationTest, AComboKeepsItemDataPerItemAndAppendsToSeveralCombos) {
  ComboSetItems(h, 1191, {"а", "б"});
  ComboSetItemData(h, 1191, 0, 7);
  ComboSetItemData(h, 1191, 1, -5);
  // The new item lands between the two others, so the data must now read 7, 0, -5.
  EXPECT_EQ(ComboInsertString(h, 1191, 1, ""), 1);
  EXPECT_EQ(ComboGetCount(h, 1191), 3);
  EXPECT_EQ(ComboGetLBText(h, 1191, 1), "");
  EXPECT_EQ(ComboGetItemData(h, 1191, 0), 7);
  EXPECT_EQ(ComboGetItemData(h, 1191, 1), 0);
  EXPECT_EQ(ComboGetItemData(h, 1191, 2), -5);
  // The result is the number of items left, not an index. The item holding -5 moves from 2 to 1
  // and takes its data along.
  EXPECT_EQ(ComboDeleteString(h, 1191, 0), 2);
  EXPECT_EQ(ComboGetItemData(h, 1191, 1), -5);
  ComboSetItemData(h, 1191, 9, 1);  // out of range: nothing
  // Reading out of range gives 0, the same as an item whose data was not set, so the value alone
  // can't tell the two apart.
  EXPECT_EQ(ComboGetItemData(h, 1191, 9), 0);

  // Selected so that the append has a selection to clear.
  ComboSetCurSel(h, 1191, 1);
  // The id without a control is passed over and the combo before it still gets both texts: the
  // items are now "", "б", "в", "Г".
  ComboAppendItems(h, {1191, 4242}, {"в", "Г"});  // 4242: no such control
  EXPECT_EQ(ComboGetCount(h, 1191), 4);
  EXPECT_EQ(ComboGetCurSel(h, 1191), CB_ERR);
  EXPECT_EQ(ComboGetLBText(h, 1191, 1), "б");
  EXPECT_EQ(ComboGetLBText(h, 1191, 3), "Г");
  EXPECT_EQ(ComboGetItemData(h, 1191, 1), -5);
  EXPECT_EQ(ComboGetItemData(h, 1191, 3), 0);
  // Appended texts are found without regard to case as well: "г" matches "Г" at index 3.
  EXPECT_EQ(ComboFindStringExact(h, 1191, "г"), 3);
  // Windows-1251 texts taken as such, the byte without a character too.
  ComboAppendItems(h, {1191},
                   ComboTexts::FromCp1251({"\xCF\xF0\xEE\xE2\xE0\xE9\xE4\xE5\xF0 \xB9"
                                           "5",
                                           "a\x98z", ""}));
  // Four items plus the three appended ones; the empty text counts.
  EXPECT_EQ(ComboGetCount(h, 1191), 7);
  // The literal is split before the 5 because a hex escape takes in every hex digit that follows;
  // unsplit, the 5 would belong to the escape of the sign before it.
  EXPECT_EQ(ComboGetLBText(h, 1191, 4), "Провайдер №5");
  // Byte 0x98 has no character in Windows-1251. It becomes U+FFFD, and the letters around it stay.
  EXPECT_EQ(ComboGetLBText(h, 1191, 5), "a\uFFFDz");
  EXPECT_EQ(ComboGetLBText(h, 1191, 6), "");
  ComboResetContent(h, 1191);
  EXPECT_EQ(ComboGetCount(h, 1191), 0);
  EXPECT_EQ(dialog.Count(1191, CBN_SELCHANGE), 0);
}

TEST_F(NotificationTest, ButtonsReportOnlyTheUsersClick) {
  CheckDlgButton(h, 1086, BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1086), BST_CHECKED);
  EXPECT_EQ(dialog.Count(1086, BN_CLICKED), 0);
  // The click goes near the left edge because a check box reacts on its box and text, while the
  // widget may be wider than both and its centre may lie outside them.
  QTest::mouseClick(As<QCheckBox>(h, 1086), Qt::LeftButton, {}, QPoint(8, As<QCheckBox>(h, 1086)->height() / 2));
  EXPECT_EQ(dialog.Count(1086, BN_CLICKED), 1);
  // The box was checked from code, so the click unchecks it; a click toggles whatever state it
  // finds.
  EXPECT_EQ(IsDlgButtonChecked(h, 1086), BST_UNCHECKED);
}

TEST_F(NotificationTest, RadioGroupsFollowTheTemplateAndMayHoldNoCheck) {
  // From code every button is set on its own: all three may be unchecked.
  CheckDlgButton(h, 1183, BST_UNCHECKED);
  CheckDlgButton(h, 1184, BST_UNCHECKED);
  CheckDlgButton(h, 1185, BST_UNCHECKED);
  // Checked in the second group, which must leave the first group empty now and must outlast the
  // clicks in that group later.
  CheckDlgButton(h, 1178, BST_CHECKED);
  for (int id : {1183, 1184, 1185}) EXPECT_EQ(IsDlgButtonChecked(h, id), BST_UNCHECKED);

  // A click checks one and unchecks the rest of its group only.
  const QPoint on_text(8, As<QRadioButton>(h, 1184)->height() / 2);
  // The first click checks 1184 so that the next one, on 1185, has something to uncheck.
  QTest::mouseClick(As<QRadioButton>(h, 1184), Qt::LeftButton, {}, on_text);
  QTest::mouseClick(As<QRadioButton>(h, 1185), Qt::LeftButton, {}, on_text);
  QTest::mouseClick(As<QRadioButton>(h, 1185), Qt::LeftButton, {}, on_text);  // stays checked
  EXPECT_EQ(IsDlgButtonChecked(h, 1184), BST_UNCHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1185), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1178), BST_CHECKED);  // another group
  // Both clicks on 1185 count, although the second one found it checked and changed nothing.
  EXPECT_EQ(dialog.Count(1185, BN_CLICKED), 2);

  // Checks the last argument and unchecks the others in the range of ids from 1183 to 1185.
  CheckRadioButton(h, 1183, 1185, 1183);
  EXPECT_EQ(IsDlgButtonChecked(h, 1183), BST_CHECKED);
  EXPECT_EQ(IsDlgButtonChecked(h, 1185), BST_UNCHECKED);
}

TEST_F(NotificationTest, ASliderReportsWhenReleased) {
  SliderSetPos(h, 1124, 5);
  EXPECT_EQ(SliderGetPos(h, 1124), 5);
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 0);
  auto* slider = As<QSlider>(h, 1124);
  QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
  // Holding the button down reports nothing yet; the report belongs to the release.
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 0);
  QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(2, slider->height() / 2));
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 1);
  QTest::keyClick(slider, Qt::Key_Right);  // keyboard changes report as well
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 2);
  // and so does the mouse wheel while the slider has the focus, once per step that moves it
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  // A widget gets the keyboard focus only in an active window, so the dialog has to be shown and
  // active before this line.
  slider->setFocus();
  // Read anew, because the mouse and the key have acted on the slider since it was set to 5.
  const int before = SliderGetPos(h, 1124);
  const QPoint at(slider->width() / 2, slider->height() / 2);
  // An angle of 120 is one notch of a usual mouse wheel, and the minus sign turns it towards the
  // user.
  QWheelEvent wheel(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(slider, &wheel);
  EXPECT_NE(SliderGetPos(h, 1124), before);
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 3);
  // 0 is the low end of the slider's range, so another notch downwards has nowhere to go.
  SliderSetPos(h, 1124, 0);
  QWheelEvent below(at, slider->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(slider, &below);  // at the end already: nothing moves, nothing reported
  EXPECT_EQ(dialog.Count(1124, NM_RELEASEDCAPTURE), 3);
}

TEST_F(NotificationTest, TabsReportOnlyTheUsersChange) {
  EXPECT_EQ(TabGetItemCount(h, 1329), 2);
  // The result is the tab selected before, so 0 also shows that the page starts with its first tab
  // selected.
  EXPECT_EQ(TabSetCurSel(h, 1329, 1), 0);
  TabDeleteAllItems(h, 1329);
  EXPECT_EQ(TabInsertItem(h, 1329, 0, "Общие", 111), 0);
  EXPECT_EQ(TabInsertItem(h, 1329, 1, "Настройка входов", 222), 1);
  EXPECT_EQ(TabGetItemData(h, 1329, 1), 222);
  EXPECT_TRUE(TabSetItemData(h, 1329, 1, 333));
  // Two tabs have the indexes 0 and 1; index 2 is refused and the data of tab 1 stays 333.
  EXPECT_FALSE(TabSetItemData(h, 1329, 2, 444));
  EXPECT_EQ(TabGetItemData(h, 1329, 1), 333);
  EXPECT_EQ(TabGetItemText(h, 1329, 1), "Настройка входов");
  // Covers the selection, the deletion and the inserts made from code above: none of them reports.
  EXPECT_EQ(dialog.Count(1329, TCN_SELCHANGE), 0);
  auto* tabs = As<detail::TabWidget>(h, 1329);
  // A report needs a change of tab, so this relies on tab 1 not being the current one after the
  // inserts.
  QTest::mouseClick(tabs->bar(), Qt::LeftButton, {}, tabs->bar()->tabRect(1).center());
  EXPECT_EQ(dialog.Count(1329, TCN_SELCHANGE), 1);
  EXPECT_EQ(TabGetCurSel(h, 1329), 1);
}

TEST_F(NotificationTest, IpAddressAndTimePickerReportOnlyUserEdits) {
  IpSetAddress(h, 1020, MAKEIPADDRESS(192, 168, 0, 10));
  DWORD address = 0;
  // The result is the number of filled fields: 4 for a whole address, and 0 after the clearing
  // below.
  EXPECT_EQ(IpGetAddress(h, 1020, &address), 4);
  EXPECT_EQ(address, MAKEIPADDRESS(192, 168, 0, 10));
  EXPECT_EQ(GetDlgItemText(h, 1020), "192.168.0.10");
  IpClearAddress(h, 1020);
  EXPECT_EQ(IpGetAddress(h, 1020, &address), 0);
  EXPECT_EQ(dialog.Count(1020, IPN_FIELDCHANGED), 0);
  auto* ip = As<detail::IpAddressWidget>(h, 1020);
  // Typing the dot moves the focus, which works only in an active window.
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  ip->field(0)->setFocus();
  QTest::keyClicks(ip->field(0), "10.");  // the dot moves on to the next field
  EXPECT_TRUE(ip->field(1)->hasFocus());
  QTest::keyClicks(ip->field(1), "1");
  // Two digits in the first field and one in the second make three changes; the dot changes no
  // text and so adds none.
  EXPECT_EQ(dialog.Count(1020, IPN_FIELDCHANGED), 3);
  EXPECT_EQ(IpGetAddress(h, 1020, &address), 2);
  // Two fields are filled, and the two empty ones read as 0 in the address. The count of fields is
  // what tells an empty field from a typed 0.
  EXPECT_EQ(address, MAKEIPADDRESS(10, 1, 0, 0));

  SYSTEMTIME t;
  t.wHour = 13;
  t.wMinute = 45;
  DateTimeSetTime(h, 1302, t);
  EXPECT_EQ(GetDlgItemText(h, 1302), "13:45");
  EXPECT_EQ(DateTimeGetTime(h, 1302).wMinute, 45);
  EXPECT_EQ(dialog.Count(1302, DTN_DATETIMECHANGE), 0);
}

TEST_F(NotificationTest, ListsKeepRowsCellsAndItemData) {
  EXPECT_EQ(ListGetColumnCount(h, 1156), 2);
  EXPECT_EQ(ListInsertItem(h, 1156, 0, "1"), 0);
  EXPECT_EQ(ListInsertItem(h, 1156, 5, "2"), 1);  // past the end: appended
  EXPECT_TRUE(ListSetItemText(h, 1156, 1, 1, "12:00:00"));
  // The rows are 0 and 1 here. Setting a cell does not create the missing row, it returns false.
  EXPECT_FALSE(ListSetItemText(h, 1156, 2, 1, "нет такой строки"));
  ListSetItemData(h, 1156, 1, 77);
  EXPECT_EQ(ListGetItemData(h, 1156, 1), 77);
  EXPECT_EQ(ListGetItemText(h, 1156, 1, 1), "12:00:00");
  // -1 stands for no selected row; filling the list has selected none.
  EXPECT_EQ(ListGetSelectedItem(h, 1156), -1);
  ListSetSelectedItem(h, 1156, 1);
  EXPECT_EQ(ListGetSelectedItem(h, 1156), 1);
  EXPECT_TRUE(ListDeleteItem(h, 1156, 0));
  // Deleting row 0 moves the second row up, so an index kept from before the deletion names
  // another row.
  EXPECT_EQ(ListGetItemText(h, 1156, 0, 0), "2");
  ListDeleteAllItems(h, 1156);
  EXPECT_EQ(ListGetItemCount(h, 1156), 0);
}

TEST_F(NotificationTest, EnableAndShowKeepTheControlsOwnState) {
  const HWND edit = GetDlgItem(h, 1026);
  // As in Win32, the result tells whether the window was disabled before: false for the enabled
  // edit here, true when it is enabled again below.
  EXPECT_FALSE(EnableWindow(edit, false));
  EXPECT_FALSE(IsWindowEnabled(edit));
  EXPECT_TRUE(EnableWindow(edit, true));
  // ShowWindow likewise returns the former state: true because the edit was visible until now.
  EXPECT_TRUE(ShowWindow(edit, SW_HIDE));
  EXPECT_FALSE(HasVisibleStyle(edit));
  ShowWindow(edit, SW_SHOW);
  EXPECT_TRUE(HasVisibleStyle(edit));
  EXPECT_EQ(GetDlgCtrlID(edit), 1026);
  EXPECT_EQ(GetParent(edit), h);
}

}  // namespace
