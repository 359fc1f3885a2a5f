// Dialog 215: the ST input configuration page. Notices 1185 and 1192 start
// hidden; the tab host shows them.
#include <string>
#include <vector>

#include "resources/st_inputs_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace st_inputs_page;

namespace {

// Builds the ST inputs page, with one row of four combos for each discrete input and one averaging
// combo for each analog input. InputRow makes a discrete row from its index, and
// StInputsPageDialog collects eight of them under the alarm check boxes and column headings. The
// id tables have eight entries, so the row must be 0 to 7. Item texts are fixed here, and code
// that reads a combo by index depends on their order.
ControlTemplate InputRow(int row) {
  // "Измерение частоты" has to stay the first item of the function combo, because kFrequency is 0.
  std::vector<ControlTemplate> cells = {Static("IN" + std::to_string(row + 1) + ":"),
                                        Combo(kStateCombo[row], {"Замыкание/размыкание", "Детектор импульсов"}),
                                        Combo(kFunctionCombo[row], {"Измерение частоты", "Счетчик импульсов"}),
                                        Combo(kPeriodCombo[row], {"1 сек", "4 сек", "16 сек", "32 сек"}),
                                        Combo(kSmoothingCombo[row], {"1 (нет)", "0,5", "0,3", "0,1"})};
  // IN1 alone gets the УСС icon and check box, which take the place of the stretch that ends the
  // other rows.
  if (row == 0) {
    cells.push_back(Icon(kUssIcon, IDI_INFORMATION));
    cells.push_back(Check(kUssCheck, "Подключение УСС"));
  } else {
    cells.push_back(Stretch());
  }
  return Row(cells);
}

// One list serves all three analog combos, so a changed item or order applies to AN1, AN2 and AN3
// alike.
const std::vector<std::string> kAveraging = {"3 секунды", "10 секунд", "30 секунд", "90 секунд"};

}  // namespace

const DialogTemplate& StInputsPageDialog() {
  static const DialogTemplate dialog = [] {
    // The empty text at the start of the heading row stands above the "IN1:" labels, so that each
    // heading falls over its own combo.
    std::vector<ControlTemplate> rows = {
        Row({Check(kAlarmCheck, "Работа в режиме охранной сигнализации"), Check(kLoudAlarmCheck, "\"Громкая\" охрана"),
             Stretch()}),
        Row({Static(""), Static("Определяемое состояние:"), Static("Дополнительная функция:"),
             Static("Период\nизмерения:"), Static("Коэфф.\nсглаживания:"), Stretch()})};
    for (int row = 0; row < 8; ++row) rows.push_back(InputRow(row));
    // Added after the loop so that the notice stands below the IN8 row, inside the same group.
    rows.push_back(
        Static(kVoiceInputNotice,
               "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку \"Голосовая связь\")")
            .Hidden());
    return Dialog(
               kStInputsPageDialog, "",
               {Group("Режим работы дискретных входов", rows),
                Group("Усреднение аналоговых входов",
                      {Row({Static("AN1: "), Combo(kAveragingCombo[0], kAveraging).Width(70),
                            Static(kAn1Notice, "Внимание! Вместо AN1 в отчеты подставляется внешнее питание.").Hidden(),
                            Stretch()}),
                       Row({Static("AN2: "), Combo(kAveragingCombo[1], kAveraging).Width(70), Stretch()}),
                       Row({Static("AN3: "), Combo(kAveragingCombo[2], kAveraging).Width(70), Stretch()})})})
        .Style(dialog_style::Child)
        .Size(446, 302);
  }();
  return dialog;
}

}  // namespace resources
