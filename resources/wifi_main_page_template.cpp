// Dialog 214: the "Общие" page of the WiFi model, dialog 191 with the MAC
// address and its copy button in the id group.
#include "resources/main_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& WifiMainPageDialog() {
  static const DialogTemplate dialog = MainPageOfNewerModels(
      kWifiMainPage, {Row({Static("MAC адрес: "), Edit(kMacEdit).ReadOnly().Width(70),
                           Button(kCopyMacButton, "Копировать"), Stretch()}),
                      MainPageIdRow()});
  return dialog;
}

}  // namespace resources
