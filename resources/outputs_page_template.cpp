// Dialog 196: the outputs page. The page fills the three function combos
// itself; a discrete value combo and the value edit of its row share one
// place, the page shows one of them.
#include "resources/outputs_page_dialog.h"

#include <string>
#include <vector>

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace outputs_page;

namespace {

// Builds the outputs page from the function combos, six condition rows and the combos that join
// conditions. InputRow and AnalogRow turn a row number into controls by indexing the id arrays of
// the header, and OutputsPageDialog calls them while it builds its static template. Both lists
// here are set up during static initialisation, so the dialog must not be requested from a static
// initialiser in another source file.
const std::vector<std::string> kOutputs = {"  OUT1", "  OUT2", "  OUT3"};
// The leading space belongs to the item text, so a comparison by text has to include it. Index 0
// is "ИЛИ" and index 1 is "И".
const std::vector<std::string> kCombine = {" ИЛИ", " И"};
// The value fields: a counter or a frequency of up to eleven characters, or
// "Разомкнуто"; a voltage "00.0".
constexpr int kValueWidth = 72;
constexpr int kVoltWidth = 40;

// row is 0..2, since kDiscreteCombo has three entries. InputRow(1) gives the label "IN2" with the
// ids 1207, 1208, 1041 and 1209. The first two condition texts must keep their places to match
// kNoCondition and kDiscrete.
ControlTemplate InputRow(int row) {
  return Row({Static("IN" + std::to_string(row + 1)),
              Combo(kConditionCombo[row],
                    {"Отсутствует", "Дискретный =", "Частота, Гц >=", "Частота, Гц <=", "Счетчик >=", "Счетчик <="}),
              Row({Combo(kDiscreteCombo[row], {"Замкнуто", "Разомкнуто"}).Width(kValueWidth),
                   Edit(kValueEdit[row]).Number().Width(kValueWidth)}),
              Combo(kOutputCombo[row], kOutputs)});
}

// n is 0..2 and is shifted by 3 in the arrays shared with the IN rows, but not in kVoltCaption,
// which has AN entries only. AnalogRow(2) gives "AN3" with the ids 1217, 1045, 1206 and 1218. The
// edit is not marked Number() because a voltage is written with a point.
ControlTemplate AnalogRow(int n) {
  return Row({Static("AN" + std::to_string(n + 1)),
              Combo(kConditionCombo[3 + n], {"Отсутствует", "Напряжение >=", "Напряжение <="}),
              Row({Edit(kValueEdit[3 + n]).Width(kVoltWidth), Static(kVoltCaption[n], "В")}),
              Combo(kOutputCombo[3 + n], kOutputs)});
}

}  // namespace

// The function combo ids run downwards, 1224 for OUT1 to 1222 for OUT3, so take them from the
// array instead of adding to the first. The heading row has four cells like the rows under it, the
// first left empty above the IN and AN labels.
const DialogTemplate& OutputsPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kOutputsPageDialog, "",
             {
                 Group("Режим работы выходов",
                       {
                           Row({Static("OUT1:"), Combo(kFunctionCombo[0]).Width(175), Stretch()}),
                           Row({Static("OUT2:"), Combo(kFunctionCombo[1]).Width(175), Stretch()}),
                           Row({Static("OUT3:"), Combo(kFunctionCombo[2]).Width(175), Stretch()}),
                       }),
                 Group("Управление выходами OUT1...OUT3",
                       {
                           Row({Static(""), Static("Условие"), Static("Значение"), Static("Включить выход")}),
                           InputRow(0),
                           InputRow(1),
                           InputRow(2),
                           AnalogRow(0),
                           AnalogRow(1),
                           AnalogRow(2),
                       }),
                 Group("Комбинация условий на выходах",
                       {
                           Row({Static("OUT1:"), Combo(kCombineCombo[0], kCombine), Static("OUT2:"),
                                Combo(kCombineCombo[1], kCombine), Static("OUT3:"), Combo(kCombineCombo[2], kCombine),
                                Stretch()}),
                       }),
             })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
