// A static that asks for the room of its text and, squeezed below it by a
// window of a fixed template size, shows the text elided in the middle with
// the full text as its tooltip.
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>

#include "gui_test.h"
#include "platform/control_widgets.h"
#include "platform/controls.h"
#include "platform/fit_window.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;

namespace {

constexpr int kStatus = 1311;
// Too long for the row at its smallest size; the squeezed test looks for its first and last
// letters around the ellipsis.
const std::string kLong = "Сервер KQS (127.0.0.1:40759) не обнаружен";

// The combos have set widths and the status stands last, after the stretch, so a lack of room
// shows at its right edge.
const DialogTemplate kRow = Dialog(9905, "",
                                   {
                                       Row({Combo(1200).Width(150), Static(1201, "Профиль считан из контроллера *"),
                                            Stretch(), Combo(1202).Width(70), Static(kStatus, "").PathEllipsis()}),
                                   })
                                .Style(dialog_style::Resizable)
                                .Size(300, 20);

class ElidedStaticTest : public GuiTest {
 protected:
  // The long text is set after creation and the layout is then updated, so each test starts from a
  // size hint that includes it.
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog_.Create());
    dialog_.GetWidget()->show();
    SetDlgItemText(Hwnd(), kStatus, kLong);
    UpdateWindowLayout(Hwnd());
  }
  HWND Hwnd() { return dialog_.GetSafeHwnd(); }
  // Null if the control is missing or is another widget class, which is why the tests assert on it
  // before use.
  detail::ElidedStaticWidget* Status() { return As<detail::ElidedStaticWidget>(Hwnd(), kStatus); }
  // Changes the width only. The layout update and the pending messages come before the return, so
  // callers can measure at once.
  void ResizeTo(int width) {
    dialog_.GetWidget()->resize(width, dialog_.GetWidget()->height());
    UpdateWindowLayout(Hwnd());
    ServePendingMessages();
  }
  // The status's right edge in the dialog.
  int RightEdge() { return Status()->mapTo(dialog_.GetWidget(), QPoint(Status()->width(), 0)).x(); }

  CDialog dialog_{kRow};
};

TEST_F(ElidedStaticTest, WithRoomTheWholeTextIsShown) {
  ASSERT_NE(Status(), nullptr);
  ResizeTo(dialog_.GetWidget()->sizeHint().width() + 200);
  EXPECT_EQ(Status()->ShownText().toStdString(), kLong);
  EXPECT_LE(RightEdge(), dialog_.GetWidget()->width());
  EXPECT_EQ(GetDlgItemText(Hwnd(), kStatus), kLong);
}

TEST_F(ElidedStaticTest, SqueezedTheMiddleGivesWayAndTheStaticStaysInside) {
  ASSERT_NE(Status(), nullptr);
  ResizeTo(1);  // the template's size
  // Guards the checks below: a static as wide as its hint would have no reason to elide.
  ASSERT_LT(Status()->width(), Status()->sizeHint().width());
  EXPECT_LE(RightEdge(), dialog_.GetWidget()->width());
  const std::string shown = Status()->ShownText().toStdString();
  EXPECT_EQ(shown.rfind("Серв", 0), 0u) << shown;
  EXPECT_NE(shown.find("…"), std::string::npos) << shown;
  // Sizes count UTF-8 bytes, not letters: the three Cyrillic letters are six bytes, so the last
  // six bytes are compared.
  EXPECT_EQ(shown.substr(shown.size() - std::string("жен").size()), "жен") << shown;
  // The control's text is still whole.
  EXPECT_EQ(GetDlgItemText(Hwnd(), kStatus), kLong);
}

TEST_F(ElidedStaticTest, TheTooltipIsTheFullText) {
  ASSERT_NE(Status(), nullptr);
  ResizeTo(200);
  // Sending the help event directly avoids waiting for the mouse to hover.
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), Status()->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(Status(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), kLong);
  // The same event is sent again after the text changes, which shows that the tooltip follows the
  // current text.
  SetDlgItemText(Hwnd(), kStatus, "Сервер KQS (127.0.0.1:40759) работает");
  QApplication::sendEvent(Status(), &help);
  EXPECT_EQ(QToolTip::text().toStdString(), "Сервер KQS (127.0.0.1:40759) работает");
  QToolTip::hideText();
}

}  // namespace
