// Dialog 901: the shared controls of the pages and diagnostics.
#include "resources/dialogs.h"
#include "resources/main_resources.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds a single dialog that puts the control kinds of the pages and diagnostics side by side:
// plain, manual and three-state check boxes, icons, IP address fields, time pickers, canvases, a
// list and a tree. The left column holds report, edge, font and address groups, the right one
// time, indicator and list groups, with OK and Cancel below both. Code reaches a control by the
// number written at its place in the layout, so those numbers must stay unique within this dialog.
// Captions without a number cannot be looked up that way.
const DialogTemplate& SharedControlsDialog() {
  // The ids are written as literals, and many equal ids of other dialogs: 1027 to 1030 are also
  // the IN1 and IN2 edge boxes of the SMS page, 1302 and 1303 the first row's pickers of the ST
  // time events page, and 1156 the report list. That is no conflict, because an id is looked up
  // inside one dialog, but renumbering there does not carry over to here. The edge boxes of IN1
  // and IN2 have empty captions, since the icon after each box shows its meaning; the IN3 row has
  // icons alone, without Notify.
  static const DialogTemplate dialog = Dialog(
      kSharedControlsDialog, "Общие элементы управления",
      {
          Columns({
              Column({
                  Group("Состав отчетов",
                        {
                            Check(1057, "Высота"),
                            Check(1063, "Время и дата").ThreeState(),
                            Check(1060, "Состояние AN1").Manual(),
                            Check(1061, "LLS №2").Manual().ThreeState(),
                        }),
                  Group("Фронты входов",
                        {
                            Row({Static("IN1"), Check(1027, "").Manual(), Icon(1062, kIconRisingOn).Notify(),
                                 Check(1028, "").Manual(), Icon(1052, kIconFallingOff).Notify(), Stretch()}),
                            Row({Static("IN2"), Check(1029, "").Manual(), Icon(1066, kIconPulseRisingOff).Notify(),
                                 Check(1030, "").Manual(), Icon(1053, kIconPulseFallingOn).Notify(), Stretch()}),
                            Row({Static("IN3"), Icon(1069, kIconRisingOff), Icon(1054, kIconFallingOn),
                                 Icon(1070, kIconPulseRisingOn), Icon(1055, kIconPulseFallingOff),
                                 Icon(1071, kIconEdgeNone), Stretch()}),
                        }),
                  Group("Шрифты",
                        {
                            Row({Static("Размер отчета, байт"), Static("Drovik:"), Static(1072, "128 байт")}),
                            Static(1232, "Передача отчетов:"),
                            Row({Static("Мелодия:"), Button(1100, "").IconId(kIconMelodyTest)}),
                        }),
                  Group("Адреса",
                        {
                            Row({Static("Адрес (IP или домен):"), IpAddress(1020)}),
                            Row({Static("Адрес (IP):"), IpAddress(1026)}),
                        }),
              }),
              Column({
                  Group("Время",
                        {
                            Row({Static("начало:"), TimePicker(1302, "HH:mm:ss").Right(), Static("длительность"),
                                 TimePicker(1303, "mm:ss").Right()}),
                            Row({Static("Смещение:"), TimePicker(1169, "HH:mm")}),
                        }),
                  Group(
                      "Индикаторы",
                      {
                          Row({Static("Зажигание:"), Canvas(1087, 20, 20), Static("Движение:"), Canvas(1086, 20, 20),
                               Stretch()}),
                          Row({Static("AN1:"), Canvas(1088, 45, 12), Static("AN2:"),
                               Canvas(1089, 45, 12), Static("AN3:"), Canvas(1090, 45, 12), Stretch()}),
                          Row({Static("Батарея:"), Canvas(1091, 56, 11), Static(1038, "3.80 В"), Stretch()}),
                          Row({Icon(1043, kIconLampNoData), Icon(1044, kIconLampPulseOn), Icon(1045, kIconLampPulseOff),
                               Icon(1046, kIconLampSwitchOn), Icon(1047, kIconLampSwitchOff), Stretch()}),
                      }),
                  Group("Списки",
                        {
                            List(1156, {"№", "Время", "Широта", "Долгота"}).Flags(style::GridLines).Height(60),
                            Tree(1337).Height(60),
                        }),
              }),
          }),
          Row({Stretch(), Button(IDOK, "OK").Default(), Button(IDCANCEL, "Отмена")}),
      });
  // The static local is initialised once, even if several threads make the first call together, so
  // the reference stays valid until the program exits.
  return dialog;
}

}  // namespace resources
