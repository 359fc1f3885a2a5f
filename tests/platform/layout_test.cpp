// Templates become orderly widgets: rows share their columns, groups are boxes.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "gui_test.h"
#include "platform/combo.h"
#include "platform/controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;

namespace {

const DialogTemplate kServer = Dialog(
    9901, "Связь с сервером",
    {
        Radio(1312, "Не работать с сервером"),
        Radio(1313, "Использовать уже работающий сервер"),
        Group(1317, "Адрес для подключения",
              {Row({Static(1315, "IP:").Right(), Edit(1040), Static(1316, "порт:").Right(), Edit(1041).Width(30)}),
               Row({Static("Второй:").Right(), Edit(1043)})}),
        Row({Stretch(), Button(IDCANCEL, "Cancel"), Button(IDOK, "OK").Default()}),
    });

class LayoutTest : public GuiTest {};

TEST_F(LayoutTest, RowsOfOneBoxShareTheirColumnsAndGroupsHoldTheirControls) {
  CDialog dialog(kServer);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  dialog.GetWidget()->adjustSize();
  ServePendingMessages();
  auto* group = As<QGroupBox>(h, 1317);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(As<QLineEdit>(h, 1040)->parentWidget(), group);
  EXPECT_EQ(GetDlgItemText(h, 1317), "Адрес для подключения");
  // Label, field, label, field: the fields of both rows start in one column.
  EXPECT_EQ(As<QLineEdit>(h, 1040)->x(), As<QLineEdit>(h, 1043)->x());
  EXPECT_LT(As<QLabel>(h, 1315)->x(), As<QLineEdit>(h, 1040)->x());
  EXPECT_LT(As<QLineEdit>(h, 1040)->x(), As<QLabel>(h, 1316)->x());
  EXPECT_EQ(As<QLabel>(h, 1315)->alignment() & Qt::AlignRight, Qt::AlignRight);
  // The buttons sit at the right end, in template order.
  QWidget* cancel = platform_test::Widget(h, IDCANCEL);
  QWidget* ok = platform_test::Widget(h, IDOK);
  EXPECT_LT(cancel->x(), ok->x());
  EXPECT_GT(ok->mapTo(dialog.GetWidget(), QPoint(0, 0)).x(), dialog.GetWidget()->width() / 2);
  // Hiding the box hides its rows and the dialog keeps fitting its contents.
  const int tall = dialog.GetWidget()->height();
  ShowWindow(GetDlgItem(h, 1317), SW_HIDE);
  dialog.GetWidget()->adjustSize();
  EXPECT_LT(dialog.GetWidget()->height(), tall);
  // Tab order follows the template.
  SetFocus(GetDlgItem(h, 1040));
  EXPECT_EQ(As<QLineEdit>(h, 1040)->nextInFocusChain(), static_cast<QWidget*>(As<QLabel>(h, 1316)));
}

TEST_F(LayoutTest, TemplateFlagsShapeTheControls) {
  const DialogTemplate tpl = Dialog(9902, "",
                                    {Edit(1073).Password().Limit(16), Edit(1021).Number().Limit(8),
                                     Edit(1026, "0000").ReadOnly(), Static(1035, "...").Multiline(),
                                     Button(1101, "Позвонить").Disabled(), Check(1153, "x").Hidden()});
  CDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  EXPECT_EQ(As<QLineEdit>(h, 1073)->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(As<QLineEdit>(h, 1026)->isReadOnly());
  EXPECT_EQ(GetDlgItemText(h, 1026), "0000");
  EXPECT_TRUE(As<QLabel>(h, 1035)->wordWrap());
  EXPECT_EQ(As<QLabel>(h, 1035)->textFormat(), Qt::PlainText);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 1101)));
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(h, 1153)));

  // Typing rules act on typing only: code may set any text.
  auto* pin = As<QLineEdit>(h, 1021);
  SetDlgItemText(h, 1021, "---");
  EXPECT_EQ(GetDlgItemText(h, 1021), "---");
  pin->setText("");
  QTest::keyClicks(pin, "12a3456789");
  EXPECT_EQ(GetDlgItemText(h, 1021), "12345678");
  SetDlgItemText(h, 1021, "1234567890123");  // longer than the limit, from code
  EXPECT_EQ(GetDlgItemText(h, 1021), "1234567890123");
}

TEST_F(LayoutTest, TextsFromControllersAreNeverRichText) {
  const DialogTemplate tpl = Dialog(9903, "", {Static(1039, ""), Group(1040, "", {}), Check(1041, "")});
  CDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  const std::string markup = "<b>жирный</b> &amp; <i>x</i>";
  SetDlgItemText(dialog.GetSafeHwnd(), 1039, markup);
  auto* label = As<QLabel>(dialog.GetSafeHwnd(), 1039);
  EXPECT_EQ(label->textFormat(), Qt::PlainText);
  EXPECT_EQ(GetDlgItemText(dialog.GetSafeHwnd(), 1039), markup);
}

// A combo is as wide as its widest item, the same as Qt's own combo that
// adjusts to its contents, whether it was ever shown or not (the combos of
// hidden pages size the main dialog), and follows its items both ways.
TEST_F(LayoutTest, ACombosWidthFollowsItsItemsShownOrNot) {
  const DialogTemplate tpl = Dialog(9904, "", {Row({Combo(1042, {"один"}), Stretch()})});
  CDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  auto* combo = As<QComboBox>(h, 1042);
  QComboBox qt(combo->parentWidget());
  qt.setSizeAdjustPolicy(QComboBox::AdjustToContents);
  qt.hide();
  const auto add = [&](const char* text) {
    ComboAddString(h, 1042, text);
    qt.addItem(QString::fromUtf8(text));
  };
  qt.addItem("один");
  const int narrow = combo->sizeHint().width();
  EXPECT_EQ(combo->sizeHint(), qt.sizeHint());

  add("Изменяемый пользователем");  // while never shown
  EXPECT_GT(combo->sizeHint().width(), narrow);
  EXPECT_EQ(combo->sizeHint(), qt.sizeHint());

  dialog.GetWidget()->show();
  ServePendingMessages();
  const int shown = combo->sizeHint().width();
  add("Изменяемый пользователем и ещё длиннее");
  EXPECT_GT(combo->sizeHint().width(), shown);
  EXPECT_EQ(combo->sizeHint(), qt.sizeHint());

  ComboResetContent(h, 1042);
  qt.clear();
  add("два");
  EXPECT_LT(combo->sizeHint().width(), narrow + 1);
  EXPECT_EQ(combo->sizeHint(), qt.sizeHint());
}

}  // namespace

// Two groups side by side: code clearing one title (a number that is no
// number) leaves both frames in line and the text read back empty.
TEST_F(LayoutTest, AGroupWhoseTitleCodeClearsStaysInLineWithItsNeighbour) {
  const DialogTemplate tpl = Dialog(9904, "",
                                    {Row({Group(1072, "SMS сообщения для номера +", {Check(1003, "a")}),
                                          Group(1071, "SMS сообщения для номера +", {Check(1005, "b")})})});
  CDialog dialog(tpl);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  dialog.GetWidget()->show();
  SetDlgItemText(h, 1071, "");
  dialog.GetWidget()->adjustSize();
  ServePendingMessages();
  EXPECT_EQ(GetDlgItemText(h, 1071), "");
  EXPECT_EQ(As<QGroupBox>(h, 1071)->geometry().top(), As<QGroupBox>(h, 1072)->geometry().top());
  const auto top = [&](int id) { return platform_test::Widget(h, id)->mapTo(dialog.GetWidget(), QPoint(0, 0)).y(); };
  EXPECT_EQ(top(1005), top(1003));
  SetDlgItemText(h, 1071, "SMS сообщения для номера +7");
  EXPECT_EQ(GetDlgItemText(h, 1071), "SMS сообщения для номера +7");
}
