// An arrow key on a check box or push button moves no focus: walking on by
// arrows reached the combos behind them, and the next arrow changed a combo's
// value the user never chose. The combo and the slider keep their own arrows.
#include <QApplication>
#include <QComboBox>
#include <QSlider>

#include "gui_test.h"
#include "platform/dialog_template.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::TemplateDialogTest;

namespace {

// One combo stands before the check box and button, another after them, so focus walking in either
// direction would reach a combo.
const DialogTemplate kPage = Dialog(9311, "",
                                    {
                                        Row({Static("в"), Combo(1020, {"бинарном", "текстовом"}), Static("формате")}),
                                        Check(1005, "не реже, чем каждые "),
                                        Button(1069, "Записать"),
                                        Row({Static("Тайм-аут:"), Combo(1038, {"2", "4", "7", "10"})}),
                                        Slider(1124, 0, 7),
                                    });

class ButtonArrows : public TemplateDialogTest {
 protected:
  ButtonArrows() : TemplateDialogTest(kPage, Shown::kActive) {}
  void SetUp() override {
    TemplateDialogTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function; without this check the
    // lookups below would run on a dialog that may not be there.
    if (HasFatalFailure()) return;
    platform_test::As<QComboBox>(h, 1020)->setCurrentIndex(1);
    // Entry 2 of 0 to 3 leaves room on both sides, so a stray Up or Down would change the index.
    platform_test::As<QComboBox>(h, 1038)->setCurrentIndex(2);
  }
};

TEST_F(ButtonArrows, ABoxOrButtonKeepsTheFocusAndNoComboChanges) {
  for (int id : {1005, 1069}) {
    QWidget* button = platform_test::Widget(h, id);
    button->setFocus(Qt::MouseFocusReason);
    // Keys come in runs because the damage takes two steps: the first would move the focus, the
    // next would change the combo reached.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Left, Qt::Key_Down, Qt::Key_Down, Qt::Key_Right}) {
      // Sent to whatever has the focus, not to button, so a focus that strayed would carry the
      // next key to a combo just as it does for a user.
      QTest::keyClick(QApplication::focusWidget(), key);
      EXPECT_EQ(QApplication::focusWidget(), button) << id << " key " << key;
    }
  }
  EXPECT_EQ(platform_test::As<QComboBox>(h, 1020)->currentIndex(), 1);
  EXPECT_EQ(platform_test::As<QComboBox>(h, 1038)->currentIndex(), 2);
  // The indexes set in SetUp must not be counted as selections either, since the total is zero.
  EXPECT_EQ(dialog.Count(1020, CBN_SELCHANGE) + dialog.Count(1038, CBN_SELCHANGE), 0);
  EXPECT_EQ(dialog.Count(1005, BN_CLICKED) + dialog.Count(1069, BN_CLICKED), 0);
}

TEST_F(ButtonArrows, AComboAndASliderTakeTheirArrows) {
  auto* combo = platform_test::As<QComboBox>(h, 1038);
  combo->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(combo, Qt::Key_Down);
  // From entry 2, "7", to entry 3, "10", with a single notification.
  EXPECT_EQ(combo->currentIndex(), 3);
  EXPECT_EQ(dialog.Count(1038, CBN_SELCHANGE), 1);
  auto* slider = platform_test::As<QSlider>(h, 1124);
  slider->setFocus(Qt::MouseFocusReason);
  // The test sets no position, so the step is measured from the current one, which must lie below
  // the maximum of 7.
  const int before = slider->value();
  QTest::keyClick(slider, Qt::Key_Right);
  EXPECT_EQ(slider->value(), before + 1);
}

}  // namespace
