// Dialog 900: one control of every kind.
#include "resources/dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Describes a dialog of two columns of groups, with a tab control and a button row below them,
// that shows the control kinds in typical settings. Most ids are bare numbers, so code that looks
// up a control has to repeat them: 1026 is the read-only edit, 1124 the slider from 0 to 7, 1160
// the progress bar from 0 to 50. Each id is used once in this dialog, and a new control needs a
// free one, because a dialog's table keeps the first control of an id. The edits show the input
// rules side by side: Number(), Allowed() with digits and a plus, and Password().
const DialogTemplate& ControlGalleryDialog() {
  // The whole tree is built on the first call and kept in this static, so the returned reference
  // stays valid between calls.
  static const DialogTemplate dialog = Dialog(
      kControlGalleryDialog, "Все элементы управления",
      {
          Columns({
              Column({
                  Group("Текст",
                        {
                            Row({Static("Текущий ID: "), Edit(1026, "1234").ReadOnly(), Button(1143, "Изменить")}),
                            Row({Static("PIN код: ").Right(), Edit(1021).Number().Limit(8), Static("цифры")}),
                            Row({Static("Номер:").Right(), Edit(1024).Allowed("0123456789+").Limit(16)}),
                            Row({Static("Пароль:").Right(), Edit(1073).Password().Limit(16)}),
                            Static(1035,
                                   "Не удалось обнаружить подключенный контроллер. Проверьте соединение "
                                   "контроллера с компьютером и выбор СОМ-порта.")
                                .Multiline(),
                        }),
                  Group("Выбор",
                        {
                            Row({Static("Фильтр остановок:"), Combo(1191, {"10 с", "30 c", "60 c", "180 c"})}),
                            Check(1086, "\"Замораживать\" координаты при отсутствии движения"),
                            Radio(1183, "ГЛОНАСС + GPS"),
                            Radio(1184, "ГЛОНАСС"),
                            Radio(1185, "GPS"),
                            Row({Static("Громкость:"), Slider(1124, 0, 7)}),
                        }),
              }),
              Column({
                  Group("Сеть и время",
                        {
                            Row({Static("Адрес (IP):"), IpAddress(1020)}),
                            Row({Static("Начало:"), TimePicker(1302, "HH:mm:ss").Right(), Static("длительность"),
                                 TimePicker(1303, "mm:ss").Right()}),
                            Row({Static("Обмен:"), Progress(1160, 0, 50)}),
                            Row({Icon(1043, IDI_INFORMATION), Static("Вход 1")}),
                        }),
                  Group("Списки",
                        {
                            List(1156, {"№", "Время", "Широта", "Долгота"}).Flags(style::GridLines).Height(60),
                            Tree(1337).Height(50),
                        }),
              }),
          }),
          Tab(1329, {"По времени", "По параметрам"}).Height(30),
          Row({Stretch(), Button(IDOK, "OK").Default(), Button(IDCANCEL, "Отмена")}),
      });
  return dialog;
}

}  // namespace resources
