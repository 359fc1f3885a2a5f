// The program speaks Russian, and so do the windows Qt draws for it: the
// buttons of a message box and the file dialogs, whatever the system's locale
// (the tests run in the C one).
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "support/top_modal.h"

using namespace platform;
using platform_test::GuiTest;

namespace {

// A text as shown: without the mnemonic's ampersand.
std::string Shown(const QString& text) { return QString(text).remove('&').toStdString(); }

class RussianButtons : public GuiTest {
 protected:
  // Each test needs a real Qt window to read, so the message box answerer is removed. MessageBox
  // then opens a box for the WhenModalUp callbacks to find and close.
  void SetUp() override {
    GuiTest::SetUp();
    // On a Russian system Qt could pick Russian texts by itself, and a pass would say nothing
    // about the program's own translation. GTEST_SKIP also returns from SetUp, and the test body
    // does not run.
    if (QLocale::system().language() == QLocale::Russian) GTEST_SKIP() << "the system's locale is Russian already";
    SetMessageBoxAnswerer(nullptr);
  }
};

TEST_F(RussianButtons, AMessageBoxSaysYesNoAndCancelInRussian) {
  const struct {
    UINT type;
    std::vector<std::string> buttons;
  } boxes[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION, {"Да", "Нет", "Отмена"}},
      {MB_OKCANCEL, {"OK", "Отмена"}},
      {MB_RETRYCANCEL, {"Повторить", "Отмена"}},
  };
  // Each of the three boxes has a Cancel button, so a single way of closing them and a single
  // expected result, IDCANCEL, serve all rows.
  for (const auto& b : boxes) {
    SCOPED_TRACE(b.type);
    std::vector<std::string> shown;
    // The callback must be in place before MessageBox is called, because that call returns only
    // when the box is closed. The click on Cancel at the end of the callback is what lets the test
    // go on.
    qv::test::WhenModalUp look([&](QWidget* window) {
      auto* box = qobject_cast<QMessageBox*>(window);
      ASSERT_TRUE(box);
      // In the order the box shows them.
      auto* row = box->findChild<QDialogButtonBox*>();
      ASSERT_TRUE(row);
      std::vector<QPushButton*> buttons;
      for (QAbstractButton* button : row->buttons()) buttons.push_back(static_cast<QPushButton*>(button));
      std::sort(buttons.begin(), buttons.end(), [](QPushButton* a, QPushButton* c) { return a->x() < c->x(); });
      for (QPushButton* button : buttons) shown.push_back(Shown(button->text()));
      box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(MessageBox("Изменения в профиле не были записаны в контроллер.", b.type), IDCANCEL);
    EXPECT_EQ(look.Looked(), 1);
    // Both lists are sorted by text, so the comparison is of the captions alone. Their placement
    // is up to the platform's style and may differ between systems; a missing, extra or repeated
    // caption still fails.
    std::vector<std::string> sorted = shown, expected = b.buttons;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected);
  }
}

TEST_F(RussianButtons, TheFileDialogsSpeakRussian) {
  const struct {
    bool save;
    const char* accept;
  } dialogs[] = {{false, "Открыть"}, {true, "Сохранить"}};
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.accept);
    std::vector<std::string> buttons, labels;
    qv::test::WhenModalUp look([&](QWidget* window) {
      auto* dialog = qobject_cast<QFileDialog*>(window);
      ASSERT_TRUE(dialog);
      // findChildren searches the whole widget tree, which also holds buttons the dialog keeps
      // hidden. Only the visible ones are what the user reads.
      for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible()) buttons.push_back(Shown(button->text()));
      for (QLabel* label : dialog->findChildren<QLabel*>())
        if (label->isVisible()) labels.push_back(Shown(label->text()));
      // Rejecting ends the modal call below without a chosen file, which is why both functions are
      // expected to return an empty result.
      dialog->reject();
    });
    FileDialogOptions options;
    options.filter = "Файл профиля (*.qvp)|*.qvp|All Files (*.*)||";
    // The result is tested only for being present. The same callback serves the open and the save
    // dialog, which differ here in the accept button's caption.
    EXPECT_FALSE(d.save ? GetSaveFileName(options) : GetOpenFileName(options));
    EXPECT_EQ(look.Looked(), 1);
    std::vector<std::string> expected{d.accept, "Отмена"};
    std::sort(buttons.begin(), buttons.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(buttons, expected);
    // "Look in", "File name", "Files of type".
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Перейти к:"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Имя файла:"), labels.end());
    EXPECT_NE(std::find(labels.begin(), labels.end(), "Типы файлов:"), labels.end());
  }
}

// Without the translation file the texts stay what they were and boxes still open.
TEST_F(RussianButtons, AFolderWithoutTheTranslationChangesNothing) {
  // The failed load must not take away what is already installed: the box opened afterwards still
  // has to show the Russian caption for Cancel.
  EXPECT_FALSE(LoadQtTranslations("/nonexistent-folder"));
  std::string cancel;
  qv::test::WhenModalUp look([&](QWidget* window) {
    auto* box = qobject_cast<QMessageBox*>(window);
    ASSERT_TRUE(box);
    cancel = Shown(box->button(QMessageBox::Cancel)->text());
    box->button(QMessageBox::Cancel)->click();
  });
  // The caption is copied into a string inside the callback, while the box is open, and compared
  // only after MessageBox has returned.
  EXPECT_EQ(MessageBox("?", MB_OKCANCEL), IDCANCEL);
  EXPECT_EQ(cancel, "Отмена");
}

}  // namespace
