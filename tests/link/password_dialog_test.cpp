// The password prompt: its texts, the hidden 16-character edit and the result.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QWidget>

#include "link/password_change_dialog.h"
#include "link/password_dialog.h"
#include "platform/application.h"
#include "platform/messages.h"
#include "platform/window_registry.h"
#include "resources/identity_dialogs.h"

namespace qv {
namespace {

using namespace platform;

TEST(PassDlg, TemplateHoldsTheTexts) {
  const DialogTemplate& tpl = resources::PassDialog();
  EXPECT_EQ(tpl.id, 151);
  EXPECT_EQ(tpl.caption, "Доступ к контроллеру");
  ASSERT_GE(tpl.controls.size(), 3u);
  EXPECT_EQ(tpl.controls[0].text, "Доступ к контроллеру защищен паролем.");
  EXPECT_EQ(tpl.controls[1].text, "Для работы с контроллером введите пароль:");
  EXPECT_EQ(tpl.controls[2].id, 1073);
  EXPECT_EQ(tpl.controls[2].limit, kPasswordLimit);
  EXPECT_TRUE(tpl.controls[2].flags & style::Password);
}

TEST(PassDlg, OkGivesTheTypedTextAndCancelNothing) {
  EnsureApplication();
  const struct {
    const char* typed;
    int button;  // and the result
    const char* password;
  } cases[] = {{"Secret-1", IDOK, "Secret-1"}, {"Secret-2", IDCANCEL, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    CPassDlg dialog;
    ScopedModalHook hook([&](CDialog& d) {
      d.SetDlgItemText(1073, c.typed);
      PostMessage(d.GetSafeHwnd(), WM_COMMAND, c.button, 0);
    });
    EXPECT_EQ(dialog.DoModal(), c.button);
    EXPECT_EQ(dialog.password, c.password);
  }
}

// The key prompt and the password change answer in Russian, as the boxes and
// file dialogs Qt draws for the program do.
TEST(RussianButtons, ThePasswordDialogsCancelInRussian) {
  EnsureApplication();
  CPassDlg prompt;
  CPassChangeDlg change("12345678");
  for (CDialog* dialog : {static_cast<CDialog*>(&prompt), static_cast<CDialog*>(&change)}) {
    std::string ok, cancel;
    ScopedModalHook hook([&](CDialog& d) {
      ok = d.GetDlgItemText(IDOK);
      cancel = d.GetDlgItemText(IDCANCEL);
      PostMessage(d.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
    EXPECT_EQ(ok, "OK");
    EXPECT_EQ(cancel, "Отмена");
  }
}

}  // namespace
}  // namespace qv
