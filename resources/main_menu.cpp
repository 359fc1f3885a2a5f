// Menu 129: the main dialog's menu bar. Every item is enabled.
#include "resources/main_resources.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds menu 129 on the first call and hands every caller the same object. Each popup lists its
// items with the kCmd id that stands for the choice; the template says nothing about what a
// command does.
const MenuTemplate& MainMenu() {
  // The text after \t is part of the caption, so a changed shortcut must be changed here as well.
  static const MenuTemplate menu{
      kMainMenu,
      {
          Popup("Файл", {Item(kCmdExit, "Выход")}),
          Popup("Настройки", {Item(kCmdComPort, "СОМ-порт..."), Item(kCmdServerConnection, "IP...")}),
          Popup("Сервис",
                {
                    Item(kCmdDiagnostics, "Диагностика...\tCtrl+D"),
                    Item(kCmdReports, "Просмотр отчетов...\tCtrl+M"),
                    Item(kCmdExport, "Экспорт отчетов...\tCtrl+E"),
                    Item(kCmdPhotos, "Фотографии"),
                    Separator(),
                    Item(kCmdFirmwareUpdate, "Обновление ПО...\tCtrl+U"),
                    Item(kCmdFuelCalibration, "Тарировка топливного бака..."),
                    Item(kCmdConsole, "Консоль..."),
                }),
          Popup("Помощь", {Item(kCmdAbout, "О программе")}),
      }};
  return menu;
}

}  // namespace resources
