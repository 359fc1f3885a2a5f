// Dialog 186: the input configuration page. Notices 1185 and 1192 start
// hidden; the tab host shows them.
#include "resources/inputs_page_dialog.h"

#include <string>
#include <vector>

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace inputs_page;

namespace {

// Builds one discrete input row; row indexes the three-element id arrays and must be 0 to 2. For
// row 2 the label is "IN3:" and the ids are 1125, 1128, 1131, 1134 and 1336. The function items
// must stay in this order, since kFrequency is 0 and kPulseCounter is 1. The check box has no text
// because the header row names its column.
ControlTemplate InputRow(int row) {
  return Row({Static("IN" + std::to_string(row + 1) + ":"),
              Combo(kStateCombo[row], {"Замыкание/размыкание", "Детектор импульсов"}),
              Combo(kFunctionCombo[row], {"Измерение частоты", "Счетчик импульсов"}),
              Combo(kPeriodCombo[row], {"1 сек", "4 сек", "16 сек", "32 сек"}),
              Combo(kSmoothingCombo[row], {"1 (нет)", "0,5", "0,3", "0,1"}), Check(kInvertCheck[row], "")});
}

// One list serves the three averaging combos, so an index means the same time in each: 2 is 30
// seconds. It is constructed during static initialisation, so the dialog must not be requested
// from another file's static initialiser, which may run earlier.
const std::vector<std::string> kAveraging = {"3 секунды", "10 секунд", "30 секунд", "90 секунд"};

}  // namespace

// Builds the template on the first call and then returns the same object. The header row starts
// with an empty text to give it six cells, as many as InputRow makes, so a column added to one
// must be added to the other.
const DialogTemplate& InputsPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kInputsPageDialog, "",
             {
                 Group("Режим работы дискретных входов",
                       {
                           Row({Static(""), Static("Определяемое состояние:"), Static("Дополнительная\nфункция:"),
                                Static("Период\nизмерения:"), Static("Коэфф.\nсглаживания:"), Static("Инверсия")}),
                           InputRow(0),
                           InputRow(1),
                           InputRow(2),
                       }),
                 Check(kAlarmCheck, "Работа в режиме охранной сигнализации"),
                 Check(kLoudAlarmCheck, "\"Громкая\" охрана"),
                 Row({Check(kUssCheck, "Подключение УСС"), Icon(kUssIcon, IDI_INFORMATION), Stretch()}),
                 Static(kVoiceInputNotice,
                        "Вход IN3 используется для исходящего голосового выхода\n(смотри закладку \"Голосовая связь\")")
                     .Hidden(),
                 Group("Усреднение аналоговых входов",
                       {
                           Row({Static("AN1: "), Combo(kAveragingCombo[0], kAveraging), Static("AN2: "),
                                Combo(kAveragingCombo[1], kAveraging), Static("AN3: "),
                                Combo(kAveragingCombo[2], kAveraging)}),
                       }),
                 Static(kAn1Notice, "Внимание! Вместо AN1 в отчеты подставляется внешнее питание.").Hidden(),
             })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
