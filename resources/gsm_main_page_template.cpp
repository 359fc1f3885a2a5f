// Dialog 191: the "Общие" page of the GSM and ST models, and the layout it
// shares with dialog 214 of the WiFi model. The pre-sale group
// shows only in extended mode. "10 с" has a Cyrillic letter, the other
// stop-filter items a Latin c.
#include "resources/main_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// The edit is read-only and the button starts disabled, so with the template alone the ID can be
// neither typed over nor changed; the button has to be enabled by its id before it reacts.
ControlTemplate MainPageIdRow() {
  return Row({Static("Текущий ID: "), Edit(kIdEdit).ReadOnly().Width(60),
              Button(kChangeIdButton, "Изменить").Disabled(), Stretch()});
}

// Builds the whole page from a dialog id and the rows of its first group; everything else is the
// same for every caller. idRows is taken by value and moved into that group, so a caller can pass
// a temporary list of one or more rows. GroupStart on the first battery radio and again on the
// first navigation radio keeps the two sets apart: without the second mark, choosing "GPS" could
// clear the battery choice. The freeze combo lists "меньше 0,5 В" as item 0 and "больше 2 В" as
// item 1, the reverse of the battery radios, so the two indexes are not interchangeable.
DialogTemplate MainPageOfNewerModels(int id, std::vector<ControlTemplate> idRows) {
  return Dialog(
             id, "",
             {
                 Columns({
                     Column({
                         Group("Идентификационный номер контроллера", std::move(idRows)),
                         Group("Доступ к контроллеру",
                               {
                                   Static(kPasswordStateText, "Доступ к контроллеру защищен (не защищен) паролем"),
                                   Row({Stretch(), Button(kPasswordButton, "Установить пароль").Disabled().Width(130)}),
                               }),
                         Group(
                             "Заряд встроенного аккумулятора",
                             {
                                 Radio(kBatteryAlwaysRadio, "Всегда").GroupStart(),
                                 Radio(kBatteryAbove2VRadio, "Только если напряжение сигнала зажигания больше 2 В"),
                                 Radio(kBatteryBelow05VRadio, "Только если напряжение сигнала зажигания меньше 0,5 В"),
                             }),
                         Group(kNavSystemGroup, "Рабочая навигационная система",
                               {
                                   Radio(kNavGlonassGpsRadio, "ГЛОНАСС + GPS").GroupStart(),
                                   Radio(kNavGlonassRadio, "ГЛОНАСС"),
                                   Radio(kNavGpsRadio, "GPS"),
                               }),
                     }),
                     Column({
                         Group("Заморозка координат",
                               {
                                   Check(kFreezeWhenStillCheck, "\"Замораживать\" координаты при отсутствии движения"),
                                   Check(kFreezeOnIgnitionCheck,
                                         "\"Замораживать\" координаты, когда сигнал \"Зажигание\""),
                                   Row({Combo(kFreezeIgnitionLevelCombo, {"меньше 0,5 В", "больше 2 В"}).Width(90),
                                        Stretch()}),
                               }),
                         Group(
                             "Датчик движения",
                             {
                                 Row({Static("Фильтр остановок:"),
                                      Combo(kStopFilterCombo, {"10 с", "30 c", "60 c", "180 c"}).Width(50), Stretch()}),
                             }),
                         Group(kPresaleGroup, "Предпродажная подготовка",
                               {
                                   Row({Static(kPresaleLabel, "Профиль:").Hidden(),
                                        Edit(kPresalePathEdit).ReadOnly().Hidden().Expand(),
                                        Button(kPresaleFileButton, "...").Hidden().Width(20)}),
                                   Row({Stretch(), Button(kPresaleButton, "Установить").Hidden().Width(70)}),
                               })
                             .Hidden(),
                     }),
                 }),
                 Stretch(),
             })
      .Style(dialog_style::Child)
      .Size(458, 254);
}

// Passes a single ID row, so the first group holds just the ID, its edit and the change button.
// The pre-sale group and each control inside it carry their own hidden mark, so extended mode has
// to reveal the label, path edit, file button and install button as well as the group itself.
const DialogTemplate& GsmMainPageDialog() {
  // A local static is initialised once, so the nested lists are assembled on the first call and
  // not each time the page is opened.
  static const DialogTemplate dialog = MainPageOfNewerModels(kGsmMainPage, {MainPageIdRow()});
  return dialog;
}

}  // namespace resources
