/*
 * Drives an edit control inside a real, shown dialog with synthesized keys and focus changes, then
 * checks its text, beeps, focus and balloon. The fixture attaches edit to control 1024 and points
 * line at the Qt widget behind the same control. Tests therefore set rules through edit, type
 * through line and read the result back through the dialog. The failed-validation tests move the
 * focus themselves and must serve pending messages before they look at where it ended up.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "gui_test.h"
#include "platform/auto_edit.h"
#include "platform/controls.h"
#include "platform/message_box.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;
using platform_test::TypeChar;
using platform_test::TypeText;

namespace {

const DialogTemplate kCallDialog = Dialog(9601, "Звонок",
                                          {
                                              Row({Static("Номер:"), Edit(1024)}),
                                              Row({Static("Далее:"), Edit(1025)}),
                                              Row({Stretch(), Button(IDOK, "OK"), Button(IDCANCEL, "Cancel")}),
                                          });

class AutoEditTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The hook holds this and counts into beeps, so it must not outlive the fixture; TearDown
    // clears it.
    SetBeepHook([this](UINT) { ++beeps; });
    ASSERT_TRUE(dialog.Create());
    // The control exists only after Create, so attaching has to come second.
    ASSERT_TRUE(edit.SubclassDlgItem(1024, &dialog));
    ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
    line = As<QLineEdit>(dialog.GetSafeHwnd(), 1024);
    line->setFocus();
  }
  void TearDown() override { SetBeepHook(nullptr); }
  std::string Text() const { return dialog.GetDlgItemText(1024); }
  bool FocusOnNext() const { return GetFocus() == dialog.GetDlgItem(1025); }

  int beeps = 0;
  CDialog dialog{kCallDialog};
  // Declared after dialog, so it is destroyed first, while the dialog it is attached to still
  // exists.
  CAutoEdit edit;
  QLineEdit* line = nullptr;
};

TEST_F(AutoEditTest, CharactersOutsideTheAllowedSetBeepAndControlKeysStillWork) {
  edit.SetAllowedChars("0123456789+");
  // The a and the Ж are refused with one beep each, which makes the two beeps below.
  TypeText(line, U"+7a9Ж");
  EXPECT_EQ(Text(), "+79");
  EXPECT_EQ(beeps, 2);
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(Text(), "+7");
  QTest::keyClick(line, Qt::Key_Left);  // keys without a character pass
  // Left put the cursor between + and 7, so 5 goes in front of 7 and the later Ж lands after the
  // 5.
  TypeChar(line, U'5');
  EXPECT_EQ(Text(), "+57");
  edit.ClearAllowedChars();
  TypeChar(line, U'Ж');
  EXPECT_EQ(Text(), "+5Ж7");
}

TEST_F(AutoEditTest, TheAdvanceCharacterMovesTheFocusWithoutBeingInserted) {
  edit.SetAllowedChars("0123456789");
  // The dot is outside the allowed set, yet it must not beep: advancing takes precedence over
  // refusal. No advance character is set here, so the dot is the default one.
  TypeText(line, U"12.");
  EXPECT_EQ(Text(), "12");
  EXPECT_TRUE(FocusOnNext());
  EXPECT_EQ(beeps, 0);
}

TEST_F(AutoEditTest, TheMaximumLengthInsertsTheLastCharacterAndMovesOn) {
  edit.SetMaxLength(5);
  TypeText(line, U"1234");
  EXPECT_FALSE(FocusOnNext());
  TypeChar(line, U'5');
  EXPECT_EQ(Text(), "12345");
  EXPECT_TRUE(FocusOnNext());
}

TEST_F(AutoEditTest, TheSignSwitchKeepsOneSignUnlessAllIsSelected) {
  edit.SetSignSwitch(true);
  dialog.SetDlgItemText(1024, "-12");
  // Moves the cursor to the end without selecting, so the minus would be a second sign and is
  // refused.
  line->end(false);
  TypeChar(line, U'-');
  EXPECT_EQ(Text(), "-12");
  EXPECT_EQ(beeps, 1);
  line->selectAll();
  // With everything selected the typed minus replaces the old one too, so one sign remains.
  TypeChar(line, U'-');
  EXPECT_EQ(Text(), "-");
  EXPECT_EQ(edit.CountSignChars(), 1);
}

TEST_F(AutoEditTest, SignsMoveToTheFront) {
  struct Case {
    const char* before;
    const char* after;
  };
  // The character after a removed sign is not looked at.
  for (const Case& c :
       {Case{"12-", "-12"}, Case{"+1-2", "-12"}, Case{"1--2", "-1-2"}, Case{"-5", "-5"}, Case{"42", "42"}}) {
    // In "1--2" the first minus is removed and the second, right after it, is skipped, giving
    // "-1-2". In "+1-2" both signs go and the minus is the one put in front.
    SCOPED_TRACE(c.before);
    dialog.SetDlgItemText(1024, c.before);
    edit.MoveSignToFront();
    EXPECT_EQ(Text(), c.after);
    EXPECT_EQ(line->cursorPosition(), static_cast<int>(line->text().size()));
  }
  edit.SetSignToFront(true);
  dialog.SetDlgItemText(1024, "");
  // Here the move happens while typing: the minus arrives last and ends up before 15.
  TypeText(line, U"15-");
  EXPECT_EQ(Text(), "-15");
}

TEST_F(AutoEditTest, AFailedValidationKeepsTheFocusAndShowsTheBalloon) {
  int calls = 0;
  // The validator may edit the text in place; a returned message means failure and an empty string
  // means success.
  edit.SetValidator([&](std::string& text) -> std::string {
    ++calls;
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "Введите номер" : "";
  });
  dialog.SetDlgItemText(1024, "   ");
  SetFocus(dialog.GetDlgItem(1025));
  ServePendingMessages();
  // Putting the focus back must not run the validator a second time.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(GetFocus(), dialog.GetDlgItem(1024));
  EXPECT_EQ(Text(), "");  // as the validator left it
  EXPECT_TRUE(edit.Balloon().IsShown());
  // The balloon pads its text with one space on each side.
  EXPECT_EQ(edit.Balloon().GetText(), " Введите номер ");

  dialog.SetDlgItemText(1024, "+79001234567");
  line->selectAll();
  EXPECT_EQ(line->selectedText(), "+79001234567");
  SetFocus(dialog.GetDlgItem(1025));
  ServePendingMessages();
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(edit.Balloon().IsShown());
  EXPECT_TRUE(FocusOnNext());
}

TEST_F(AutoEditTest, TheSelectionIsWholeAfterAFailedValidation) {
  edit.SetValidator([](std::string&) { return std::string("Ошибка"); });
  dialog.SetDlgItemText(1024, "123");
  SetFocus(dialog.GetDlgItem(1025));
  ServePendingMessages();
  // The rejected text is left selected, so the next typed character replaces it.
  EXPECT_EQ(line->selectedText(), "123");
}

TEST_F(AutoEditTest, CancelNeverValidates) {
  int calls = 0;
  edit.SetValidator([&](std::string&) {
    ++calls;
    return std::string("Ошибка");
  });
  auto* cancel = As<QPushButton>(dialog.GetSafeHwnd(), IDCANCEL);
  QTest::mouseClick(cancel, Qt::LeftButton);
  ServePendingMessages();
  // The edit has had the focus since SetUp and this validator rejects any text, so even one run
  // would show in the count.
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(edit.Balloon().IsShown());
  EXPECT_FALSE(IsWindowVisible(dialog.GetSafeHwnd()));  // Cancel closed the dialog
}

}  // namespace
