// Dialog 151: the password prompt of a protected controller.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds the prompt once, with a masked edit of at most 16 characters, the same limit as in the
// password change dialog. The template only collects the text; comparing it is left to the code
// behind the dialog.
const DialogTemplate& PassDialog() {
  static const DialogTemplate dialog = Dialog(
      kPassDialog, "Доступ к контроллеру",
      {
          Static("Доступ к контроллеру защищен паролем."),
          Static("Для работы с контроллером введите пароль:"),
          Edit(kPasswordEdit).Password().Limit(16),
          Row({Stretch(), Button(IDOK, "OK").Default(), Button(IDCANCEL, "Отмена")}),
      });
  return dialog;
}

}  // namespace resources
