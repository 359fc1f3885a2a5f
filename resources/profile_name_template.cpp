// Dialog 138: the name under which the working profile is saved.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& ProfileNameDialog() {
  static const DialogTemplate dialog = Dialog(
      kProfileNameDialog, "Сохранение профиля",
      {
          Static("Введите имя профиля:"),
          Edit(kProfileNameEdit).Width(160),
          Row({Stretch(), Button(IDOK, "Сохранить").Default(), Button(IDCANCEL, "Отмена")}),
      });
  return dialog;
}

}  // namespace resources
