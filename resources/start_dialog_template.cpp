// Dialog 175: the start-up dialog. No OK button: Enter gives IDOK.
#include "resources/main_resources.h"

#include <string>
#include <vector>

namespace resources {

using namespace platform;
using namespace platform::tpl;

namespace {

// The position in the list is the port number less one: item 0 is "COM1" and item 31 is "COM32".
// Code that turns a selection into a port has to add one.
std::vector<std::string> ComPortItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= 32; ++i) items.push_back("COM" + std::to_string(i));
  return items;
}

}  // namespace

// The order of the fixed items gives the selection indexes: 115200 is index 1 of the baud combo
// and "Quorvel ST" is index 2 of the model combo.
const DialogTemplate& StartDialog() {
  static const DialogTemplate dialog =
      Dialog(kStartDialog, "Ошибка связи",
             {
                 Static("ВНИМАНИЕ!").Center(),
                 Static(kStartMessage, "...").Multiline().Width(216).Height(48),
                 Row({Static("СОМ-порт:").Right(), Combo(kStartComList, ComPortItems()).Width(54),
                      Combo(kStartBaudList, {"57600", "115200"}).Width(56)}),
                 Row({Static("Контроллер:").Right(),
                      Combo(kStartModelList, {"Quorvel GSM", "Quorvel WiFi", "Quorvel ST"}).Width(90)}),
                 Row({Stretch(), Button(IDCANCEL, "Продолжить работу без контроллера").Width(170), Stretch()}),
             })
          .Size(222, 111);
  return dialog;
}

}  // namespace resources
