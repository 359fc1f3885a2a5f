// Dialog 182: the fuel-tank calibration.
#include "resources/calibration_dialogs.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// The three lists get their columns from the dialog's code: the two lists of
// values two columns of half their width each, wide enough for the headings
// "Показание" and "Значение, л" beside the scroll bar.
const DialogTemplate& FuelCalibrationDialog() {
  static const DialogTemplate dialog = Dialog(
      kFuelCalibrationDialog, "Тарировка топливного бака",
      {
          Row({
              Column({
                  Group("Тарировочные таблицы",
                        {
                            List(kTableList)
                                .Flags(style::GridLines | style::SingleSelection)
                                .Width(110)
                                .Height(150)
                                .Expand(),
                            Row({Button(kNewTableButton, "Новая").Width(50),
                                 Button(kDeleteTableButton, "Удалить").Width(50)}),
                        })
                      .Expand(),
                  Group(kSensorGroup, "Тарируемый датчик",
                        {
                            Row({
                                Column({Combo(kSensorList).Width(60), Static(kLiveReading, "N=???").Width(60)}),
                                Column({Static(kMaxLabel, "max"), Stretch(), Static(kMinLabel, "min")}),
                                Canvas(kLevelBar, 34, 95),
                            }),
                        }),
                  Group(kControllerGroup, "Подключенный контроллер",
                        {
                            Row({Static(kControllerIdLabel, "ID:").Right(),
                                 Edit(kControllerIdEdit).ReadOnly().Width(60)}),
                        }),
              }),
              Group("Редактор значений",
                    {
                        Row({
                            Column({
                                List(kPointList)
                                    .Flags(style::GridLines | style::SingleSelection)
                                    .Width(134)
                                    .Height(200)
                                    .Expand(),
                                Row({Button(kNewPointButton, "Новое").Width(50),
                                     Button(kDeletePointButton, "Удалить").Width(50)}),
                            }),
                            List(kSlotList)
                                .Flags(style::GridLines | style::SingleSelection)
                                .Width(134)
                                .Height(220)
                                .Expand(),
                        }),
                    })
                  .Expand(),
          }),
          Row({Stretch(), Button(IDOK, "Закрыть").Default().Width(50)}),
      });
  // Every caller gets the same const object. Code that wants a changed layout should work on a
  // copy, for example the one DialogTemplateOf returns.
  return dialog;
}

}  // namespace resources
