// Dialog 220: the server connection. The window's height is set by the
// dialog's code for the selected mode, so the template only fixes its width;
// the stretch keeps the buttons at the bottom right.
#include "resources/server_dialog_ids.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& ServerConnectionDialog() {
  static const DialogTemplate dialog =
      Dialog(kServerConnectionDialog, "Связь с сервером",
             {
                 Radio(kServerModeNoneRadio, "Не работать с Tervak Telematic Server"),
                 Radio(kServerModeRunningRadio, "Использовать уже работающий Tervak Telematic Server"),
                 Radio(kServerModeLocalRadio, "Запускать Tervak Telematic Server на время сеанса"),
                 Group(kServerAddressGroup, "Адрес для подключения к Tervak Telematic Server",
                       {
                           Row({Static(kServerHostLabel, "IP:").Right(), Edit(kServerHostEdit).Width(84),
                                Static(kServerPortLabel, "порт:").Right(), Edit(kServerPortEdit).Width(60)}),
                       }),
                 Group(kServerPort2Group, "Порт для поключения контроллеров",
                       {
                           Row({Stretch(), Edit(kServerPort2Edit).Width(66), Stretch()}),
                       }),
                 Stretch(),
                 Row({Stretch(), Button(IDCANCEL, "Cancel").Width(50), Button(IDOK, "OK").Default().Width(50)}),
             })
          .Style(dialog_style::Resizable)
          .Size(220, 0);
  return dialog;
}

}  // namespace resources
