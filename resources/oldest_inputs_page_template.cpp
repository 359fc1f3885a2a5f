// Dialog 160: the input configuration page of the oldest model. The page adds
// the LLS items to the lists while a sensor is connected.
#include <string>
#include <vector>

#include "resources/oldest_inputs_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace oldest_inputs_page;

namespace {

// Lays out the page from a row of LLS boxes and two groups side by side, one for the modes of IN1
// to IN5 and one for the averaging of AN1 to AN3. Two row helpers fill the groups from these
// shared lists.
const std::vector<std::string> kInputModes = {"Дискретный вход", "Детектор импульсов"};
// The order fixes the list positions: 0 is 3 seconds and 3 is 90 seconds.
const std::vector<std::string> kAveraging = {"3 секунды", "10 секунд", "30 секунд", "90 секунд"};

// n counts from 0 to 4: n = 0 gives the caption IN1 and control 1123.
ControlTemplate InputRow(int n) {
  return Row({Static("IN" + std::to_string(n + 1) + ":"), Combo(kInputCombo[n], kInputModes).Width(110), Stretch()});
}

// n runs from 0 to 2; the ids are not consecutive, so n = 2 takes 1035 from the table.
ControlTemplate AveragingRow(int n) {
  return Row({Static("AN" + std::to_string(n + 1) + ": "), Combo(kAveragingCombo[n], kAveraging).Width(80), Stretch()});
}

}  // namespace

const DialogTemplate& OldestInputsPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kOldestInputsPageDialog, "",
             {
                 Group("Работа с цифровыми датчиками топлива (LLS)",
                       {
                           Row({Static("К контроллеру будет подключен:"), Check(kLlsCheck[0], "LLS №1"),
                                Check(kLlsCheck[1], "LLS №2"), Check(kLlsCheck[2], "LLS №3"), Stretch()}),
                       }),
                 Row({
                     Group("Режим работы дискретных входов",
                           {InputRow(0), InputRow(1), InputRow(2), InputRow(3), InputRow(4)}),
                     Group("Фильтрация аналоговых входов", {AveragingRow(0), AveragingRow(1), AveragingRow(2)}),
                 }),
                 Stretch(),
             })
          .Style(dialog_style::Child)
          .Size(338, 200);
  return dialog;
}

}  // namespace resources
