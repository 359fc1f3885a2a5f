// Dialog 211: the WiFi access points page. The edits have no length limit:
// the save refuses what its field cannot hold.
#include "resources/access_points_page_dialog.h"

#include <string>

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace access_points_page;

namespace {

std::vector<ControlTemplate> AccessPointRows(int point) {
  return {
      Check(kUseCheck[point], "Подключаться к точке доступа:"),
      Row({Static("Идентификатор сети (SSID): "), Edit(kSsidEdit[point]).Width(140)}),
      Row({Static("Пароль: "), Edit(kKeyEdit[point]).Width(140)}),
  };
}

}  // namespace

const DialogTemplate& AccessPointsPageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> second = AccessPointRows(1);
    second.push_back(Check(kOpenNetworksCheck, "Подключаться к открытым сетям"));
    return Dialog(kAccessPointsPage, "",
                  {
                      Group("Точка доступа 1", AccessPointRows(0)),
                      Group("Точка доступа 2", std::move(second)),
                      Stretch(),
                  })
        .Style(dialog_style::Child);
  }();
  return dialog;
}

}  // namespace resources
