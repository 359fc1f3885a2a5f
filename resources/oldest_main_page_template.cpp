// Dialog 132: the "Общие" page of the oldest model.
#include "resources/main_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Lays out six groups: controller id, access password, SIM PIN, battery charging, motion sensor
// and navigation system. The id edit is read-only, and the buttons for changing the id and setting
// a password start disabled, so the page has to enable them before they can be used. No radio
// button or box is checked here; the page sets them from its own data.
const DialogTemplate& OldestMainPageDialog() {
  // GroupStart marks the first radio button of each exclusive set, so a choice of navigation
  // system does not clear the battery choice. A new option belongs after its marked button. The
  // PIN edit takes digits, at most 8, the longest PIN a SIM card allows.
  static const DialogTemplate dialog =
      Dialog(kOldestMainPage, "",
             {
                 Group("Идентификационный номер контроллера",
                       {
                           Row({Static("Текущий ID: "), Edit(kIdEdit).ReadOnly().Width(60),
                                Button(kChangeIdButton, "Изменить").Disabled(), Stretch()}),
                       }),
                 Group("Доступ к контроллеру",
                       {
                           Row({Static(kPasswordStateText, "Доступ к контроллеру защищен (не защищен) паролем"),
                                Stretch(), Button(kPasswordButton, "Установить пароль").Disabled().Width(130)}),
                       }),
                 Group("Общие параметры GSM",
                       {
                           Row({Static("PIN код установленной SIM карты: "), Edit(kPinEdit).Number().Limit(8).Width(50),
                                Stretch()}),
                       }),
                 Group("Заряд встроенного аккумулятора",
                       {
                           Radio(kBatteryAlwaysRadio, "Всегда").GroupStart(),
                           Radio(kBatteryAbove2VRadio, "Только если напряжение сигнала зажигания больше 2 В"),
                           Radio(kBatteryBelow05VRadio, "Только если напряжение сигнала зажигания меньше 0,5 В"),
                       }),
                 Group("Датчик движения",
                       {
                           Check(kFreezeWhenStillCheck, "\"Замораживать\" координаты при отсутствии движения"),
                       }),
                 Group(kNavSystemGroup, "Рабочая навигационная система",
                       {
                           Radio(kNavGlonassGpsRadio, "ГЛОНАСС + GPS").GroupStart(),
                           Radio(kNavGlonassRadio, "ГЛОНАСС"),
                           Radio(kNavGpsRadio, "GPS"),
                       }),
                 Stretch(),
             })
          .Style(dialog_style::Child)
          .Size(332, 254);
  return dialog;
}

}  // namespace resources
