// Dialog 148: the help popup; caption and text are set when it opens.
#include "resources/identity_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& HelpDialog() {
  static const DialogTemplate dialog = Dialog(
      kHelpDialog, "",
      {
          Row({Icon(kHelpIcon, IDI_QUESTION), Static(kHelpText, "").Multiline().Width(220).Expand()}),
          Row({Stretch(), Button(IDOK, "Закрыть").Default(), Button(IDCANCEL, "Cancel").Hidden()}),
      });
  return dialog;
}

}  // namespace resources
