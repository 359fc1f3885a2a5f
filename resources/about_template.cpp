// Dialog 195: the About box.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds the template on the first call and returns the same object from then on. The icon shares
// a row with a column of three texts, and OK is the default button.
const DialogTemplate& AboutDialog() {
  static const DialogTemplate dialog = Dialog(
      kAboutDialog, "О программе",
      {
          Row({Icon(IDC_STATIC, kProgramIcon), Column({Static("Quorvel-Setup"), Static("Версия 5.6.1.10"),
                                                       Static("© Quorvel, 2024. Все права защищены.")})}),
          Row({Stretch(), Button(IDOK, "OK").Default()}),
      });
  return dialog;
}

}  // namespace resources
