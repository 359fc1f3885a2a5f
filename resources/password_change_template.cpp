// Dialog 154: changing or removing the controller's password.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds once a form that takes the current password and a choice: delete it, or replace it with a
// new one typed twice. GroupStart opens the group that both radios share. The template neither
// selects a radio nor compares the two new entries.
const DialogTemplate& PassChangeDialog() {
  static const DialogTemplate dialog = Dialog(
      kPassChangeDialog, "Изменение пароля доступа...",
      {
          Row({Static("Текущий пароль:"), Edit(kCurrentPasswordEdit).Password().Limit(16)}),
          Radio(kDeletePasswordRadio, "Удалить пароль").GroupStart(),
          Radio(kChangePasswordRadio, "Изменить пароль"),
          Row({Static("Новый пароль:"), Edit(kNewPasswordEdit).Password().Limit(16)}),
          Row({Static("Подтверждение нового пароля:"), Edit(kConfirmPasswordEdit).Password().Limit(16)}),
          Row({Stretch(), Button(IDOK, "OK").Default(), Button(IDCANCEL, "Отмена")}),
      });
  return dialog;
}

}  // namespace resources
