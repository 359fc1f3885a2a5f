// Dialog 102: the main dialog. The status bar is added by the dialog's code,
// which also gives the window its first size (the room of the largest page).
#include "resources/main_resources.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& MainDialog() {
  static const DialogTemplate dialog =
      Dialog(kMainDialog, "Setup",
             {
                 Row({Combo(kProfileCombo).Width(150), Button(kSaveProfileButton, "").IconId(kIconSave),
                      Button(kDeleteProfileButton, "").IconId(kIconDelete), Static(kProfileSourceText, ""), Stretch(),
                      Combo(kControllerCombo).Width(70), Static(kServerText, "").PathEllipsis()}),
                 Tab(kTabHost),
                 Row({Check(kStopGprsCheck, " Запрещать GPRS соединение\n при конфигурации"), Stretch(),
                      Button(kReadProfileButton, "Считать профиль из контроллера (Ctrl+R)"),
                      Button(kWriteProfileButton, "Записать профиль в контроллер (Ctrl+W)")}),
             })
          .Style(dialog_style::Resizable);
  return dialog;
}

}  // namespace resources
