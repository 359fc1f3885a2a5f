// The password change, change-ID and profile-name dialogs: their templates
// and the checks they make before they end with OK; the templates of the help
// and About boxes (their dialogs are the shell's, tests/app).
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "link/change_id_dialog.h"
#include "link/password_change_dialog.h"
#include "link/profile_name_dialog.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "resources/identity_dialogs.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources;

// Sends the command a click on the button would send. Scripts read the dialog's state right after
// it, so they rely on the command being handled by the time SendMessage returns.
void Press(CDialog& d, int id) { SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

bool Enabled(CDialog& d, int id) { return IsWindowEnabled(GetDlgItem(d.GetSafeHwnd(), id)); }

// Runs the dialog with script driving it; the script ends it.
INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> script) {
  // The hook has to be in place before DoModal and live until it returns, because DoModal blocks
  // and the script is what drives the dialog meanwhile. A script that neither presses OK nor
  // Cancel would leave the test waiting.
  ScopedModalHook hook(std::move(script));
  return dialog.DoModal();
}

std::vector<std::string> Texts(const DialogTemplate& tpl) {
  std::vector<std::string> texts;
  // A std::function rather than auto, since the lambda calls itself for nested controls. A
  // control's own text comes before those of its children, and empty texts are skipped, so the
  // expected lists follow template order and name only controls with a text.
  std::function<void(const std::vector<ControlTemplate>&)> walk = [&](const std::vector<ControlTemplate>& list) {
    for (const ControlTemplate& c : list) {
      if (!c.text.empty()) texts.push_back(c.text);
      walk(c.children);
    }
  };
  walk(tpl.controls);
  return texts;
}

// Whether the dialog asks for the current password and offers removing it.
void ExpectCurrentPasswordAsked(CDialog& d, bool asked) {
  EXPECT_EQ(Enabled(d, kCurrentPasswordEdit), asked);
  EXPECT_EQ(Enabled(d, kDeletePasswordRadio), asked);
}

// The new password and its confirmation typed.
void TypeNewPassword(CDialog& d, const char* password, const char* confirmation) {
  d.SetDlgItemText(kNewPasswordEdit, password);
  d.SetDlgItemText(kConfirmPasswordEdit, confirmation);
}

// No box, and what the password dialog leaves for the controller.
void ExpectSent(const ScopedMessageBoxAnswers& boxes, const CPassChangeDlg& dialog, int mode, const char* password) {
  // The dialog sends nothing itself: it only keeps a mode and a password, which are read here
  // after it has closed.
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(dialog.GetMode(), mode);
  EXPECT_EQ(dialog.PasswordToSend(), password);
}

// A text typed into a one-edit dialog, and whether OK takes it.
struct Entry {
  const char* typed;
  bool accepted;
};

// For each entry a dialog made with shown in its edit: the entry typed, OK
// pressed and, where it is refused, Cancel; the result as accepted says,
// then check with the dialog and the boxes it showed.
template <class Dialog>
void EnterEach(int edit, const char* shown, std::initializer_list<Entry> entries,
               const std::function<void(const Entry&, Dialog&, const ScopedMessageBoxAnswers&)>& check) {
  for (const Entry& c : entries) {
    SCOPED_TRACE(c.typed);
    // Boxes and dialog are made anew for each entry, so a refusal counted by check belongs to this
    // entry alone.
    ScopedMessageBoxAnswers boxes;
    Dialog dialog(shown);
    const INT_PTR result = RunModal(dialog, [&](CDialog& d) {
      // The text given to the constructor must already be in the edit before anything is typed.
      EXPECT_EQ(d.GetDlgItemText(edit), shown);
      d.SetDlgItemText(edit, c.typed);
      Press(d, IDOK);
      if (!c.accepted) Press(d, IDCANCEL);  // still open after the refusal
    });
    // An entry that OK takes wrongly ends the dialog with IDOK before Cancel is pressed, so the
    // result tells both kinds of mistake apart.
    EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
    check(c, dialog, boxes);
  }
}

class PassAndIdentityDialogs : public ::testing::Test {
 protected:
  // The dialogs are built from Qt widgets, which need an application object first.
  void SetUp() override { EnsureApplication(); }
};

TEST_F(PassAndIdentityDialogs, TemplatesCarryTheirIdsCaptionsAndTexts) {
  const struct {
    const DialogTemplate& tpl;
    int id;
    const char* caption;
    std::vector<std::string> texts;
  } cases[] = {
      {PassChangeDialog(),
       154,
       "Изменение пароля доступа...",
       {"Текущий пароль:", "Удалить пароль", "Изменить пароль", "Новый пароль:", "Подтверждение нового пароля:", "OK",
        "Отмена"}},
      {ChangeIdDialog(), 174, "", {"Введите новый ID:", "Сохранить", "Отмена"}},
      {ProfileNameDialog(), 138, "Сохранение профиля", {"Введите имя профиля:", "Сохранить", "Отмена"}},
      {HelpDialog(), 148, "", {"Закрыть", "Cancel"}},
  };
  // The texts are compared as whole lists, so an added, missing or reordered control text fails as
  // well as a changed one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.tpl.id, c.id);
    EXPECT_EQ(c.tpl.caption, c.caption);
    EXPECT_EQ(Texts(c.tpl), c.texts);
  }
  EXPECT_EQ(AboutDialog().id, 195);
  EXPECT_EQ(AboutDialog().caption, "О программе");
  const std::vector<std::string> about = Texts(AboutDialog());
  EXPECT_NE(std::find(about.begin(), about.end(), "Версия 5.6.1.10"), about.end());
  for (int id : {kCurrentPasswordEdit, kNewPasswordEdit, kConfirmPasswordEdit}) {
    const ControlTemplate* edit = nullptr;
    // The edit is looked up by its id, because its place in the template is of no interest; a
    // missing id leaves the pointer null and stops the test before it is used.
    for (const ControlTemplate* c : ControlsOf(PassChangeDialog())) {
      if (c->id == id) edit = c;
    }
    ASSERT_NE(edit, nullptr) << id;
    EXPECT_EQ(edit->limit, 16) << id;
    EXPECT_TRUE(edit->flags & style::Password) << id;
  }
}

TEST_F(PassAndIdentityDialogs, PassChangeWithoutACurrentPasswordOnlySetsOne) {
  ScopedMessageBoxAnswers boxes;
  // An empty current password means that none is set, so there is nothing to ask for or remove and
  // only the change mode is left.
  CPassChangeDlg dialog("");
  EXPECT_EQ(RunModal(dialog,
                     [](CDialog& d) {
                       ExpectCurrentPasswordAsked(d, false);
                       EXPECT_EQ(IsDlgButtonChecked(d.GetSafeHwnd(), kChangePasswordRadio), BST_CHECKED);
                       TypeNewPassword(d, "Новый1", "Новый1");
                       Press(d, IDOK);
                     }),
            IDOK);
  ExpectSent(boxes, dialog, CPassChangeDlg::kModeChange, "Новый1");
}

TEST_F(PassAndIdentityDialogs, PassChangeRefusalsKeepTheDialogOpen) {
  ScopedMessageBoxAnswers boxes;
  CPassChangeDlg dialog("old");
  EXPECT_EQ(RunModal(dialog,
                     [](CDialog& d) {
                       ExpectCurrentPasswordAsked(d, true);
                       // Each attempt holds just one mistake, so each box has one possible cause:
                       // first a wrong current password with matching new ones, then the right
                       // current password with a differing confirmation.
                       d.SetDlgItemText(kCurrentPasswordEdit, "Old");  // case matters
                       TypeNewPassword(d, "new", "new");
                       Press(d, IDOK);
                       d.SetDlgItemText(kCurrentPasswordEdit, "old");
                       d.SetDlgItemText(kConfirmPasswordEdit, "neu");
                       Press(d, IDOK);
                       EXPECT_TRUE(IsWindow(d.GetSafeHwnd()));
                       Press(d, IDCANCEL);
                     }),
            IDCANCEL);
  ASSERT_EQ(boxes.Requests().size(), 2u);
  EXPECT_EQ(boxes.Requests()[0].text, "Текущий пароль введен неверно.");
  EXPECT_EQ(boxes.Requests()[1].text, "Введеные пароли не совпадают.");
  // The type also carries the button bits, so the icon is masked out before comparing.
  for (const MessageBoxRequest& r : boxes.Requests()) EXPECT_EQ(r.type & MB_ICONMASK, MB_ICONWARNING);
}

TEST_F(PassAndIdentityDialogs, RemovingThePasswordSendsAnEmptyOneWhateverTheNewEditsHold) {
  ScopedMessageBoxAnswers boxes;
  CPassChangeDlg dialog("old");
  EXPECT_EQ(RunModal(dialog,
                     [](CDialog& d) {
                       CheckRadioButton(d.GetSafeHwnd(), kDeletePasswordRadio, kChangePasswordRadio,
                                        kDeletePasswordRadio);
                       // CheckRadioButton only moves the mark; the click sent here is the command
                       // on which the dialog disables the new-password edits.
                       Press(d, kDeletePasswordRadio);
                       EXPECT_FALSE(Enabled(d, kNewPasswordEdit));
                       EXPECT_FALSE(Enabled(d, kConfirmPasswordEdit));
                       d.SetDlgItemText(kCurrentPasswordEdit, "old");
                       // In change mode "a" and "b" would be refused as not matching. Here OK must
                       // pass, which shows that the edits are ignored when removing.
                       TypeNewPassword(d, "a", "b");
                       Press(d, IDOK);
                     }),
            IDOK);
  ExpectSent(boxes, dialog, CPassChangeDlg::kModeRemove, "");
}

TEST_F(PassAndIdentityDialogs, PasswordEditsTakeAtMostSixteenCharacters) {
  CPassChangeDlg dialog("");
  RunModal(dialog, [](CDialog& d) {
    QWidget* edit = detail::WidgetOf(GetDlgItem(d.GetSafeHwnd(), kNewPasswordEdit));
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // Twenty letters are typed one by one, so the edit itself has to stop at its limit. The first
    // sixteen run from а to п and take 32 bytes in UTF-8, which shows that the limit counts
    // characters and not bytes.
    for (int i = 0; i < 20; ++i) {
      const QString ch(QChar(u'а' + i));
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, ch);
      QApplication::sendEvent(edit, &press);
    }
    EXPECT_EQ(d.GetDlgItemText(kNewPasswordEdit), "абвгдежзийклмноп");
    Press(d, IDCANCEL);
  });
}

TEST_F(PassAndIdentityDialogs, ChangeIdAcceptsZeroTo65535) {
  // 65535 and 65536 sit on both sides of the upper limit. An empty text is accepted too and comes
  // back empty, not as "0", so whoever reads GetIdText must expect that.
  EnterEach<CChangeIDDlg>(
      kNewIdEdit, "1234", {{"65535", true}, {"0", true}, {"", true}, {"65536", false}, {"99999", false}},
      [](const Entry& c, CChangeIDDlg& dialog, const ScopedMessageBoxAnswers& boxes) {
        if (c.accepted) {
          EXPECT_TRUE(boxes.Texts().empty());
          EXPECT_EQ(dialog.GetIdText(), c.typed);
        } else {
          ASSERT_EQ(boxes.Requests().size(), 1u);
          EXPECT_EQ(boxes.Requests()[0].text, "Введено некорректное значение ID. ID может быть от 0 до 65535");
          EXPECT_EQ(boxes.Requests()[0].type & MB_ICONMASK, MB_ICONERROR);
        }
      });
}

TEST_F(PassAndIdentityDialogs, ProfileNameRefusesTheTwoReservedNames) {
  // The reserved names are compared with letter case: the default profile's name is refused as
  // spelled, but accepted with a small first letter. An empty name passes this check as well.
  EnterEach<CProfileNameDlg>(
      kProfileNameEdit, "Летний",
      {{"---", false}, {"Профиль по умолчанию", false}, {"профиль по умолчанию", true}, {"", true}, {"Зимний", true}},
      [](const Entry& c, CProfileNameDlg& dialog, const ScopedMessageBoxAnswers& boxes) {
        if (c.accepted) {
          EXPECT_EQ(dialog.GetName(), c.typed);
        }
        EXPECT_EQ(boxes.Texts(),
                  c.accepted ? std::vector<std::string>{} : std::vector<std::string>{"Введено неверное имя!"});
      });
}

}  // namespace
}  // namespace qv
