// Dialogs 184 (one calibration point) and 185 (a new calibration table).
#include "resources/calibration_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// The template is built once and shared by reference. The limits bound the length of each entry: 4
// for the reading and for the field labelled КОН, 5 for the litres, so 99999 is the longest whole
// number of litres.
const DialogTemplate& TraceAddDialog() {
  static const DialogTemplate dialog = Dialog(
      kTraceAddDialog, "Добавить значение",
      {
          Row({Static("Показание:").Right(), Edit(kPointReadingEdit).Limit(4).Width(50)}),
          Row({Static("Значение, л:").Right(), Edit(kPointLitresEdit).Limit(5).Width(50)}),
          Row({Static("КОН:").Right(), Edit(kPointReadingEdit2).Limit(4).Width(50)}),
          Row({Stretch(), Button(IDOK, "Добавить").Default().Width(50), Button(IDCANCEL, "Отмена").Width(50)}),
      });
  return dialog;
}

// Code that goes by the selected position depends on the order here: AN1 to AN3 come first, then
// LLS №1 to №3. Controls are looked up per dialog, so 1122 can be this list and also the reading
// edit of dialog 184.
const DialogTemplate& TraceAddIdDialog() {
  static const DialogTemplate dialog = Dialog(
      kTraceAddIdDialog, "Новая таблица",
      {
          Row({Static("Номер датчика:").Right(),
               Combo(kNewTableChannelList, {"AN1", "AN2", "AN3", "LLS №1", "LLS №2", "LLS №3"}).Width(60)}),
          Row({Static("ID контроллера:").Right(), Edit(kNewTableIdEdit).Limit(4).Width(60)}),
          Row({Stretch(), Button(IDOK, "Добавить").Default().Width(50), Button(IDCANCEL, "Отмена").Width(50)}),
      });
  return dialog;
}

}  // namespace resources
