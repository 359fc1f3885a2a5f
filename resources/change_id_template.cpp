// Dialog 174: a new controller id.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Number() and Limit(5) bound the form of the entry, not its value: 99999 can still be typed, so
// any narrower range is up to the code that reads it.
const DialogTemplate& ChangeIdDialog() {
  static const DialogTemplate dialog = Dialog(
      kChangeIdDialog, "",
      {
          Row({Static("Введите новый ID:"), Edit(kNewIdEdit).Number().Limit(5)}),
          Row({Stretch(), Button(IDOK, "Сохранить").Default(), Button(IDCANCEL, "Отмена")}),
      });
  return dialog;
}

}  // namespace resources
