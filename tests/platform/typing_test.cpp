// Address and time controls typed as a user types: every key goes to the
// field that has the focus at that moment.
#include <QApplication>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QLineEdit>

#include <string>

#include "gui_test.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/value_controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::ExpectTime;
using platform_test::TemplateDialogTest;
using platform_test::Time;
using user_input::TypeKeyByKey;

namespace {

const DialogTemplate kTyping = Dialog(
    9605, "",
    {
        Row({IpAddress(1020), Edit(1021)}),
        Row({TimePicker(1302, "HH:mm:ss"), TimePicker(1169, "HH:mm"), TimePicker(1303, "mm:ss"), Edit(1022)}),
    });

QWidget* Focused() { return QApplication::focusWidget(); }

void Press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* target = Focused();
  ASSERT_NE(target, nullptr);
  QTest::keyClick(target, key, mods);
}

class TypingTest : public TemplateDialogTest {
 protected:
  TypingTest() : TemplateDialogTest(kTyping, Shown::kActive) {}

  std::string Address() const {
    DWORD a = 0;
    if (IpGetAddress(h, 1020, &a) != 4) return "fields " + std::to_string(IpGetAddress(h, 1020, &a));
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." + std::to_string((a >> 8) & 0xFF) +
           "." + std::to_string(a & 0xFF);
  }

  void FocusAddress() {
    SetFocus(GetDlgItem(h, 1020));
    As<detail::IpAddressWidget>(h, 1020)->field(0)->selectAll();
  }
};

TEST_F(TypingTest, AddressesTypedKeyByKeyComeOutAsTyped) {
  struct Case {
    DWORD before;       // what the control showed first
    std::string typed;  // '\b' is Backspace
    std::string after;
  };
  const Case cases[] = {
      {MAKEIPADDRESS(0, 0, 0, 0), "192.168.1.77", "192.168.1.77"},
      {MAKEIPADDRESS(10, 20, 30, 40), "192.168.1.50", "192.168.1.50"},
      {MAKEIPADDRESS(0, 0, 0, 0), "10.0.0.1", "10.0.0.1"},
      {MAKEIPADDRESS(1, 2, 3, 4), "255.255.255.255", "255.255.255.255"},
      {MAKEIPADDRESS(0, 0, 0, 0), "1.2.3.4", "1.2.3.4"},
      // Backspace steps back over the fields and takes their characters.
      {MAKEIPADDRESS(0, 0, 0, 0), "192.168.1.77\b\b\b20.1", "192.168.20.1"},
      {MAKEIPADDRESS(0, 0, 0, 0), "192.168.\b\b\b\b\b\b\b\b10.1.2.3", "10.1.2.3"},
      // Space moves on like the dot; letters are refused.
      {MAKEIPADDRESS(0, 0, 0, 0), "172 16x 5 9", "172.16.5.9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    IpSetAddress(h, 1020, c.before);
    FocusAddress();
    TypeKeyByKey(c.typed);
    EXPECT_EQ(Address(), c.after);
    EXPECT_EQ(GetDlgItemText(h, 1020), c.after);
  }
}

TEST_F(TypingTest, AnAddressTypedKeyByKeyReportsEachFieldAndLeavesWithTab) {
  IpClearAddress(h, 1020);
  FocusAddress();
  TypeKeyByKey("192.168.1.77");
  EXPECT_GE(dialog.Count(1020, IPN_FIELDCHANGED), 4);
  EXPECT_GE(dialog.Count(1020, EN_CHANGE), 4);
  EXPECT_TRUE(As<detail::IpAddressWidget>(h, 1020)->field(3)->hasFocus());
  Press(Qt::Key_Tab);
  EXPECT_EQ(Focused(), platform_test::Widget(h, 1021));
  EXPECT_EQ(Address(), "192.168.1.77");
}

TEST_F(TypingTest, AWholeAddressPastedKeyByKeyIntoAnyFieldFillsEveryField) {
  auto* ip = As<detail::IpAddressWidget>(h, 1020);
  for (int field : {0, 2}) {
    SCOPED_TRACE(field);
    IpSetAddress(h, 1020, MAKEIPADDRESS(1, 2, 3, 4));
    ip->field(field)->setFocus();
    ip->field(field)->selectAll();
    QApplication::clipboard()->setText(" 192.168.1.50 ");
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Address(), "192.168.1.50");
  }
  // A number alone goes into the field as typed digits would.
  IpSetAddress(h, 1020, MAKEIPADDRESS(1, 2, 3, 4));
  ip->field(1)->setFocus();
  ip->field(1)->selectAll();
  QApplication::clipboard()->setText("77");
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Address(), "1.77.3.4");
  // Not an address: nothing changes.
  QApplication::clipboard()->setText("1.2.x.4");
  ip->field(0)->setFocus();
  Press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Address(), "1.77.3.4");
}

TEST_F(TypingTest, TimesTypedKeyByKeyComeOutAsTyped) {
  struct Case {
    int id;
    std::string typed;  // after Home; '\t' is Tab
    int hour, minute, second;
  };
  const Case cases[] = {
      {1302, "15\t", 15, 23, 4},    {1302, "15:07:30", 15, 7, 30},
      {1302, "152759", 15, 27, 59}, {1302, "7:5:9", 7, 5, 9},
      {1302, "00:00:00", 0, 0, 0},  {1302, "2945", 9, 45, 4},  // no hour 29: the 9 starts the field again
      {1169, "23:59", 23, 59, 4},   {1303, "5:07", 9, 5, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
    ASSERT_TRUE(DateTimeSetTime(h, c.id, Time(9, 23, 4)));
    const int changes = dialog.Count(c.id, DTN_DATETIMECHANGE);
    SetFocus(GetDlgItem(h, c.id));
    Press(Qt::Key_Home);
    TypeKeyByKey(c.typed);
    ExpectTime(DateTimeGetTime(h, c.id), c.hour, c.minute, c.second);
    EXPECT_GT(dialog.Count(c.id, DTN_DATETIMECHANGE), changes);
  }
}

// The ":" comes with Shift held, and the Shift press comes between the move
// that a full field makes by itself and the separator: that separator still
// belongs to the field just left.
TEST_F(TypingTest, TimeSeparatorRightAfterAnAutomaticMoveMovesNoFurther) {
  struct Case {
    int id;
    std::string typed;  // after Home
    int hour, minute, second;
  };
  const Case cases[] = {
      {1302, "07:30:15", 7, 30, 15}, {1302, "7:30:15", 7, 30, 15}, {1302, "23:59:59", 23, 59, 59},
      {1302, "12:5:7", 12, 5, 7},    {1302, "073015", 7, 30, 15},  {1302, "07::30", 7, 23, 30},
      {1303, "07:30", 9, 7, 30},     {1303, "5:7", 9, 5, 7},       {1169, "23:59", 23, 59, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
    ASSERT_TRUE(DateTimeSetTime(h, c.id, Time(9, 23, 4)));
    SetFocus(GetDlgItem(h, c.id));
    Press(Qt::Key_Home);
    TypeKeyByKey(c.typed);
    ExpectTime(DateTimeGetTime(h, c.id), c.hour, c.minute, c.second);
  }
}

// The same for an address whose dot is typed with Shift (as on layouts that
// have it there).
TEST_F(TypingTest, AnAddressSeparatorWithShiftRightAfterAFullFieldMovesNoFurther) {
  IpSetAddress(h, 1020, MAKEIPADDRESS(0, 0, 0, 0));
  FocusAddress();
  for (char ch : std::string("192.168.1.77")) {
    QTest::keyClick(Focused(), ch, ch == '.' ? Qt::ShiftModifier : Qt::NoModifier);
  }
  EXPECT_EQ(Address(), "192.168.1.77");
}

TEST_F(TypingTest, ATimeTypedKeyByKeyLeavesTheLastFieldWithTab) {
  ASSERT_TRUE(DateTimeSetTime(h, 1169, Time(9, 23, 4)));
  SetFocus(GetDlgItem(h, 1169));
  Press(Qt::Key_Home);
  TypeKeyByKey("12:45\t");
  EXPECT_EQ(GetDlgItemText(h, 1169), "12:45");
  EXPECT_EQ(Focused(), platform_test::Widget(h, 1303));
}

}  // namespace
