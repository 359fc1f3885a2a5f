// Dialog 153: the firmware update.
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& FirmwareUpdateDialog() {
  // The value fields read "Неизвестно" and the line about an update in progress is hidden, so the
  // window makes sense before the dialog's code has filled in anything. The close button is the
  // default one, so Enter in a freshly opened window does not start an update. Progress runs from
  // 0 to 100, so it takes percentages.
  static const DialogTemplate dialog = Dialog(
      kFirmwareUpdateDialog, "Обновление встроенного ПО",
      {
          Row({Static("Версия ПО в контроллере:"), Static(kControllerFirmwareText, "Неизвестно").Width(170).Expand()}),
          Row({Static("Файл с ПО:"), Static(kImagePathText, "Неизвестно").Width(170).Expand(),
               Button(kChooseImageButton, "Выбрать").Width(50)}),
          Row({Static("Версия ПО в файле:"), Static(kImageVersionText, "Неизвестно").Width(170).Expand()}),
          Static(kImageCheckText, "Неизвестно").Center().Expand(),
          Progress(kUpdateProgress, 0, 100).Expand(),
          Static(kUpdatePhaseText, "Идет обновление ПО. Не выключайте питание контроллера.").Center().Hidden().Expand(),
          Row({Stretch(), Button(kStartUpdateButton, "Обновить ПО").Width(60),
               Button(IDOK, "Закрыть").Default().Width(50)}),
      });
  return dialog;
}

}  // namespace resources
