// Check boxes that the page toggles, statics that report clicks, fonts and
// text colours per control, the IP address control's held text, reading
// texts as numbers and controls held disabled.
#include <boost/thread.hpp>

#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/appearance.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/value_controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::TemplateDialogTest;
using platform_test::Widget;

namespace {

// Joins a worker while the GUI thread keeps serving its marshalled calls.
void JoinServing(boost::thread& worker) {
  // The worker's calls into controls need the GUI thread to carry them out, so a plain join here
  // would leave both threads waiting for each other. Joining in steps of one millisecond inside
  // WaitUntil keeps the calls served, for ten seconds at most.
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
}

// One template for all tests of the fixture. The four check boxes cover automatic and manual
// toggling with two and three states. In the row of statics 1043 and 1044 have Notify and 1045 and
// 1046 do not, one icon and one text of each kind.
const DialogTemplate kControls = Dialog(9401, "",
                                        {
                                            Check(1057, "Высота"),
                                            Check(1058, "Курс").ThreeState(),
                                            Check(1060, "Состояние AN1").Manual(),
                                            Check(1061, "Состояние AN2").Manual().ThreeState(),
                                            Row({Icon(1043, IDI_INFORMATION).Notify(), Static(1044, "Вход 1").Notify(),
                                                 Static(1045, "без щелчков"), Icon(1046, IDI_WARNING)}),
                                            Static(1070, "0 байт"),
                                            IpAddress(1020),
                                            Row({Static(1038, ""), Edit(1039)}),
                                        });

// The dialog is built and shown anew for each test, so notification counts start at zero and
// clicks reach visible widgets.
class SharedControlsTest : public TemplateDialogTest {
 protected:
  SharedControlsTest() : TemplateDialogTest(kControls, Shown::kYes) {}
  // Near the left edge: on a check box's indicator, inside any static.
  void Click(int id) {
    // A click at the centre could fall beyond the box's text on a wide check box. Six pixels from
    // the left at half height meets the indicator whatever the width.
    QWidget* w = Widget(h, id);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(6, w->height() / 2));
  }
};

TEST_F(SharedControlsTest, ChecksToggleByTheirKindAndEveryClickReports) {
  // Automatic boxes step through their states by themselves, and manual ones stay as they were.
  // The notification is sent in both cases, because a page that manages a manual box learns of the
  // click only from it.
  struct Case {
    int id;
    const char* what;
    std::vector<UINT> after_clicks;  // the state after each of three clicks from unchecked
  };
  const std::vector<Case> cases = {
      {1057, "auto two-state", {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
      {1058, "auto three-state", {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
      {1060, "manual two-state", {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
      {1061, "manual three-state", {BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IsDlgButtonChecked(h, c.id), BST_UNCHECKED);
    for (size_t i = 0; i < c.after_clicks.size(); ++i) {
      Click(c.id);
      // The state is read after every click, which pins down the order: a three-state box goes
      // from unchecked to checked, then indeterminate, then back to unchecked.
      EXPECT_EQ(IsDlgButtonChecked(h, c.id), c.after_clicks[i]) << "click " << i + 1;
    }
    EXPECT_EQ(dialog.Count(c.id, BN_CLICKED), 3);
  }
  // The space key is a click too.
  Widget(h, 1060)->setFocus();
  QTest::keyClick(Widget(h, 1060), Qt::Key_Space);
  EXPECT_EQ(dialog.Count(1060, BN_CLICKED), 4);
  EXPECT_EQ(IsDlgButtonChecked(h, 1060), BST_UNCHECKED);
}

TEST_F(SharedControlsTest, AManualBoxHoldsWhatCodeSetsAndIndeterminateStays) {
  // The page's rule: toggle checked and unchecked on a click, leave indeterminate alone.
  int toggles = 0;
  // Stands in for a page's click handler. It is called by hand after Click, so the test can look
  // at the box between the click and the page's answer.
  auto page_click = [&] {
    const UINT now = IsDlgButtonChecked(h, 1061);
    if (now != BST_INDETERMINATE) CheckDlgButton(h, 1061, now == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    ++toggles;
  };
  CheckDlgButton(h, 1061, BST_CHECKED);
  Click(1061);
  EXPECT_EQ(IsDlgButtonChecked(h, 1061), BST_CHECKED);  // the box itself changed nothing
  page_click();
  EXPECT_EQ(IsDlgButtonChecked(h, 1061), BST_UNCHECKED);
  CheckDlgButton(h, 1061, BST_INDETERMINATE);
  for (int i = 0; i < 3; ++i) {
    Click(1061);
    page_click();
    EXPECT_EQ(IsDlgButtonChecked(h, 1061), BST_INDETERMINATE);
  }
  // One click before the loop and three inside it make 4. The CheckDlgButton calls made in between
  // add nothing, so a handler may set the box without being called again.
  EXPECT_EQ(dialog.Count(1061, BN_CLICKED), 4);  // code never reports

  // From a worker, as the pages load from the thread that took the profile.
  boost::thread worker([&] {
    CheckDlgButton(h, 1060, BST_INDETERMINATE);
    CheckDlgButton(h, 1061, BST_CHECKED);
  });
  // The state may be read only after the join: until then the worker's two calls may still be
  // waiting for the GUI thread.
  JoinServing(worker);
  EXPECT_EQ(IsDlgButtonChecked(h, 1060), BST_INDETERMINATE);  // a two-state box can show it too
  EXPECT_EQ(IsDlgButtonChecked(h, 1061), BST_CHECKED);
  // A manual box keeps even a state its own kind does not offer to the user.
  Click(1060);
  EXPECT_EQ(IsDlgButtonChecked(h, 1060), BST_INDETERMINATE);
  EXPECT_EQ(dialog.Count(1061, BN_CLICKED), 4);
}

TEST_F(SharedControlsTest, AnAutoTwoStateBoxLeavesIndeterminateForChecked) {
  // An automatic two-state box can get indeterminate only from code. The first click turns it into
  // checked, the next into unchecked, and from there it alternates as usual.
  CheckDlgButton(h, 1057, BST_INDETERMINATE);
  Click(1057);
  EXPECT_EQ(IsDlgButtonChecked(h, 1057), BST_CHECKED);
  Click(1057);
  EXPECT_EQ(IsDlgButtonChecked(h, 1057), BST_UNCHECKED);
}

TEST_F(SharedControlsTest, NotifyingStaticsReportClicksOnlyWhileEnabled) {
  // All four statics get the same click, and only the two with Notify may report it.
  for (int id : {1043, 1044, 1045, 1046}) Click(id);
  EXPECT_EQ(dialog.Count(1043, STN_CLICKED), 1);
  EXPECT_EQ(dialog.Count(1044, STN_CLICKED), 1);
  EXPECT_EQ(dialog.Count(1045, STN_CLICKED), 0);  // no notify style: silent
  EXPECT_EQ(dialog.Count(1046, STN_CLICKED), 0);

  // A double click has its own code, STN_DBLCLK, and does not raise the count of single clicks.
  QTest::mouseDClick(Widget(h, 1043), Qt::LeftButton);  // the double-click event itself
  EXPECT_EQ(dialog.Count(1043, STN_CLICKED), 1);
  EXPECT_EQ(dialog.Count(1043, STN_DBLCLK), 1);

  // Only the left button counts as a click on a static.
  QTest::mouseClick(Widget(h, 1044), Qt::RightButton);
  EXPECT_EQ(dialog.Count(1044, STN_CLICKED), 1);

  // While disabled, the statics must keep their counts through single and double clicks. Enabling
  // 1043 again brings the reports back, from 1 to 2, without any new setup.
  EnableWindow(GetDlgItem(h, 1043), false);
  EnableWindow(GetDlgItem(h, 1044), false);
  Click(1043);
  Click(1044);
  QTest::mouseDClick(Widget(h, 1043), Qt::LeftButton);
  EXPECT_EQ(dialog.Count(1043, STN_CLICKED), 1);
  EXPECT_EQ(dialog.Count(1043, STN_DBLCLK), 1);
  EXPECT_EQ(dialog.Count(1044, STN_CLICKED), 1);
  EnableWindow(GetDlgItem(h, 1043), true);
  Click(1043);
  EXPECT_EQ(dialog.Count(1043, STN_CLICKED), 2);
}

TEST_F(SharedControlsTest, AnIconStaticShowsAnyIconCodeGivesIt) {
  auto* icon = As<QLabel>(h, 1043);
  // The cache key identifies a pixmap's contents, so a different key later shows that the image
  // was really replaced.
  const qint64 information = icon->pixmap().cacheKey();
  EXPECT_FALSE(icon->pixmap().isNull());
  boost::thread worker([&] { SetDlgItemIcon(h, 1043, IDI_ERROR); });
  JoinServing(worker);
  EXPECT_FALSE(icon->pixmap().isNull());
  EXPECT_NE(icon->pixmap().cacheKey(), information);
  // Icon 0 clears the picture, and an unknown id does the same. The label is left empty and does
  // not keep its previous icon.
  SetDlgItemIcon(h, 1043, 0);
  EXPECT_TRUE(icon->pixmap().isNull());
  SetDlgItemIcon(h, 1043, 4321);  // no such icon: none shown
  EXPECT_TRUE(icon->pixmap().isNull());
}

TEST_F(SharedControlsTest, FontsFollowFaceHeightWeightAndUnderline) {
  // The two flags are bold and underline, in that order. A positive height limits the whole line,
  // ascent and descent included, while a negative one gives the size of the letters directly: -12
  // becomes a pixel size of 12.
  boost::thread worker([&] {
    SetDlgItemFont(h, 1070, "MS Sans Serif", 14, true, false);
    SetDlgItemFont(h, 1044, "Tahoma", 13, false, true);
    SetDlgItemFont(h, 1045, "Tahoma", -12, false, false);
  });
  JoinServing(worker);
  const QFont bold = Widget(h, 1070)->font();
  EXPECT_TRUE(bold.bold());
  EXPECT_FALSE(bold.underline());
  EXPECT_EQ(bold.family(), "MS Sans Serif");
  // The font's line height may come out below 14, since not every height has a matching pixel
  // size, but it must not exceed it.
  EXPECT_LE(QFontMetrics(bold).height(), 14);
  EXPECT_GE(bold.pixelSize(), 8);
  const QFont underlined = Widget(h, 1044)->font();
  EXPECT_FALSE(underlined.bold());
  EXPECT_TRUE(underlined.underline());
  EXPECT_LE(QFontMetrics(underlined).height(), 13);
  // The largest size that fits: one pixel more does not, for every height.
  for (int height = 4; height <= 40; ++height) {
    SetDlgItemFont(h, 1070, "MS Sans Serif", height, height % 2 == 0, false);
    QFont font = Widget(h, 1070)->font();
    // One pixel is the smallest font size there is. At that size the line may be taller than
    // asked, and only the second check, that a larger font does not fit, still applies.
    if (font.pixelSize() > 1) {
      EXPECT_LE(QFontMetrics(font).height(), height) << height;
    }
    font.setPixelSize(font.pixelSize() + 1);
    EXPECT_GT(QFontMetrics(font).height(), height) << height;
  }
  EXPECT_EQ(Widget(h, 1045)->font().pixelSize(), 12);
  EXPECT_FALSE(Widget(h, 1039)->font().bold());  // the others keep the dialog's font
  // Height 0 means "keep the size": only the weight changes.
  const int size_before = Widget(h, 1039)->font().pixelSize();
  SetDlgItemFont(h, 1039, "Tahoma", 0, true, false);
  EXPECT_TRUE(Widget(h, 1039)->font().bold());
  EXPECT_EQ(Widget(h, 1039)->font().pixelSize(), size_before);
}

// Counts the palette changes of one widget.
class PaletteChanges : public QObject {
 public:
  explicit PaletteChanges(QWidget* w) { w->installEventFilter(this); }
  int count = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::PaletteChange) ++count;
    return false;
  }
};

TEST_F(SharedControlsTest, ATextColourGivenAgainChangesNothingAndAResetInheritsAgain) {
  auto* label = As<QLabel>(h, 1070);
  // Taken before the first colour is set; afterwards the label's palette no longer tells what it
  // would inherit.
  const QColor inherited = label->palette().color(QPalette::WindowText);
  PaletteChanges changes(label);
  const COLORREF red = RGB(200, 0, 0), green = RGB(0, 150, 0);
  SetDlgItemTextColor(h, 1070, red);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(200, 0, 0));
  // The colour goes to several palette roles and to the disabled group as well, so that a control
  // looks the same whichever role its style draws with and whether or not it is enabled.
  EXPECT_EQ(label->palette().color(QPalette::Disabled, QPalette::Text), QColor(200, 0, 0));
  // Setting one colour may raise more than one palette event, so the count is remembered here and
  // not assumed to be 1.
  const int once = changes.count;
  EXPECT_GE(once, 1);
  SetDlgItemTextColor(h, 1070, red);  // a lamp told its colour again
  EXPECT_EQ(changes.count, once);
  SetDlgItemTextColor(h, 1070, green);
  EXPECT_EQ(label->palette().color(QPalette::ButtonText), QColor(0, 150, 0));
  EXPECT_GT(changes.count, once);
  // The reset has to forget the remembered colour too. Otherwise the same green asked for again
  // would be taken for no change and the label would keep the inherited colour.
  ResetDlgItemTextColor(h, 1070);
  EXPECT_EQ(label->palette().color(QPalette::WindowText), inherited);
  SetDlgItemTextColor(h, 1070, green);  // after a reset the colour is set again
  EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0, 150, 0));
}

TEST_F(SharedControlsTest, AnIpControlHoldsATextItCannotShowUntilTheUserEdits) {
  struct Case {
    const char* text;
    int fields;  // IpGetAddress's count
    DWORD address;
    const char* first;  // what field 1 shows
  };
  const std::vector<Case> cases = {
      {"", 0, 0, ""},
      {"relay.example.com", 0, 0, ""},
      {"300.1.1.1", 0, 0, ""},
      {"1.2.3", 0, 0, ""},
      {"192.168.0.10", 4, MAKEIPADDRESS(192, 168, 0, 10), "192"},
      {"010.001.002.003", 4, MAKEIPADDRESS(10, 1, 2, 3), "10"},
  };
  auto* ip = As<detail::IpAddressWidget>(h, 1020);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(h, 1020, c.text);
    EXPECT_EQ(GetDlgItemText(h, 1020), c.text);  // given back unchanged
    // Preset to a value no row expects, so the zero of the rejected texts proves that the call
    // wrote it.
    DWORD address = 0xFFFFFFFF;
    EXPECT_EQ(IpGetAddress(h, 1020, &address), c.fields);
    EXPECT_EQ(address, c.address);
    EXPECT_EQ(ip->field(0)->text(), c.first);
  }
  // Texts set by code send no notifications, so filling a page does not look like an edit by the
  // user.
  EXPECT_EQ(dialog.Count(1020, IPN_FIELDCHANGED), 0);
  EXPECT_EQ(dialog.Count(1020, EN_CHANGE), 0);

  SetDlgItemText(h, 1020, "relay.example.com");
  // Keyboard focus needs an active window, so the dialog is brought to the front before anything
  // is typed.
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  ip->field(0)->setFocus();
  // The edit ends the hold: the host name is dropped and the text is now built from the fields.
  // With 7 in the first and the rest empty, the empty ones count as 0.
  QTest::keyClicks(ip->field(0), "7");
  EXPECT_EQ(dialog.Count(1020, IPN_FIELDCHANGED), 1);
  EXPECT_EQ(dialog.Count(1020, EN_CHANGE), 1);
  EXPECT_EQ(GetDlgItemText(h, 1020), "7.0.0.0");  // the fields from now on

  SetDlgItemText(h, 1020, "010.001.002.003");
  ip->field(3)->setFocus();
  // Selecting everything makes the typed 4 replace the 3. The other fields lose their leading
  // zeros in the result, because the text no longer comes from the held string.
  ip->field(3)->selectAll();
  QTest::keyClicks(ip->field(3), "4");
  EXPECT_EQ(GetDlgItemText(h, 1020), "10.1.2.4");
  IpSetAddress(h, 1020, MAKEIPADDRESS(1, 2, 3, 4));  // code's address drops the held text
  EXPECT_EQ(GetDlgItemText(h, 1020), "1.2.3.4");
  // Clearing must drop a held text as well as the fields, or "host" would still be returned.
  SetDlgItemText(h, 1020, "host");
  IpClearAddress(h, 1020);
  EXPECT_EQ(GetDlgItemText(h, 1020), "");
  // Two typed characters, two notifications. Setting the address, setting a text and clearing
  // added none.
  EXPECT_EQ(dialog.Count(1020, IPN_FIELDCHANGED), 2);
}

// Reading stops at the first character that cannot belong to a number: "12,5" gives 12 because
// only a point separates the fraction. A text without a leading number gives 0, the same as an
// empty one, so the result alone cannot tell them apart.
TEST_F(SharedControlsTest, TextsReadAsNumbersAsAtofReadsThem) {
  struct Case {
    const char* text;
    double number;
  };
  const std::vector<Case> cases = {
      {"3.85 В", 3.85}, {"", 0.0}, {"нет", 0.0}, {"  -7.5x", -7.5}, {"1e3", 1000.0}, {"12,5", 12.0}, {"+.5", 0.5},
  };
  const HWND field = GetDlgItem(h, 1038);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SetDlgItemText(h, 1038, c.text);
    EXPECT_EQ(GetWindowTextString(field), c.text);
    EXPECT_DOUBLE_EQ(GetWindowTextNumber(field), c.number);
  }
  // Starts at -1, a value the field does not hold, and is read only after the worker has been
  // joined.
  double from_worker = -1;
  SetDlgItemText(h, 1039, "10.5");
  boost::thread worker([&] { from_worker = GetWindowTextNumber(GetDlgItem(h, 1039)); });
  JoinServing(worker);
  EXPECT_DOUBLE_EQ(from_worker, 10.5);
}

}  // namespace

namespace {

// The control's tooltip may carry markup around the text, so whatever stands between angle
// brackets is removed before the plain words are compared.
std::string PlainToolTip(HWND h, int id) {
  QString tip = Widget(h, id)->toolTip();
  tip.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
  return tip.toStdString();
}

}  // namespace

// A held control stays disabled, with its reason as tooltip, whatever the
// dialog enables or sets meanwhile; the release gives it what was asked last.
TEST_F(SharedControlsTest, AHeldControlStaysDisabledUntilReleased) {
  // The lambdas change the control between hold and release. The last two fields tell what must
  // come out afterwards: the latest request, not the state from before the hold.
  struct Case {
    const char* what;
    bool enabledBefore;
    std::function<void()> meanwhile;
    bool enabledAfter;
    const char* tipAfter;
  };
  const std::vector<Case> cases = {
      {"enabled, untouched", true, [] {}, true, "своя"},
      {"disabled, untouched", false, [] {}, false, "своя"},
      {"enabled, then disabled while held", true, [this] { EnableWindow(GetDlgItem(h, 1057), false); }, false, "своя"},
      {"disabled, then enabled while held", false, [this] { EnableWindow(GetDlgItem(h, 1057), true); }, true, "своя"},
      {"a tooltip set while held", true, [this] { SetDlgItemToolTip(h, 1057, "новая"); }, true, "новая"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rows use the same check box, so its state and tooltip are set again at the start of
    // each.
    EnableWindow(GetDlgItem(h, 1057), c.enabledBefore);
    SetDlgItemToolTip(h, 1057, "своя");
    HoldDlgItemDisabled(h, 1057, "не хранится");
    HoldDlgItemDisabled(h, 1057, "не хранится");  // twice holds once
    c.meanwhile();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 1057)));
    // A tooltip set during the hold is stored and not shown: the user goes on seeing the reason
    // until the release.
    EXPECT_EQ(PlainToolTip(h, 1057), "не хранится");
    ReleaseDlgItem(h, 1057);
    // Holds are not counted: the first release frees the control although it was held twice. The
    // second finds nothing held and must leave the restored state and tooltip alone.
    ReleaseDlgItem(h, 1057);
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(h, 1057)), c.enabledAfter);
    EXPECT_EQ(PlainToolTip(h, 1057), c.tipAfter);
  }
  // A click on a held box changes nothing and reports nothing.
  HoldDlgItemDisabled(h, 1057, "не хранится");
  // The count of 0 covers the rows above too: enabling, holding and releasing a box do not count
  // as clicks.
  Click(1057);
  EXPECT_EQ(IsDlgButtonChecked(h, 1057), BST_UNCHECKED);
  EXPECT_EQ(dialog.Count(1057, BN_CLICKED), 0);
  ReleaseDlgItem(h, 1057);
}
