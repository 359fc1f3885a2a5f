// Dialog 189: the internet page of the GSM and ST models.
#include "resources/internet_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace internet_page;

namespace {

// A report box that only reports its click; the page sets its state.
ControlTemplate PageBox(int id, std::string text) { return Check(id, std::move(text)).Manual().ThreeState(); }

// Both servers take their protocol list from here, so a given index means the same protocol in
// either combo. Reordering the items changes the meaning of an index for both.
ControlTemplate ServerKindItems(int id) { return Combo(id, {"Система \"Drovik\"", "Произвольный сервер \"Gurtam\""}); }

// The address is free text, so the template itself does not check its form. The port edit accepts
// digits, but no length or range is set on it here.
ControlTemplate MainServer() {
  return Group("Адрес \"ОСНОВНОЙ\"",
               {
                   Row({Static("Протокол передачи: "), ServerKindItems(kMainKindCombo), Stretch()}),
                   Row({Static("Адрес: "), Edit(kMainAddressEdit).Width(100), Static("Порт: "),
                        Edit(kMainPortEdit).Number().Width(40), Stretch()}),
               });
}

// The first check box doubles as the label of the protocol combo, so the row has no separate text.
// Below the address come the two conditions for switching to this server, by number of reports and
// by minutes, and then the text on switching back. The template does not tie a check box to the
// edit beside it: ticking one leaves the edit's state as it was unless other code changes it.
ControlTemplate AuxServer() {
  return Group("Адрес \"ВСПОМОГАТЕЛЬНЫЙ\"",
               {
                   Row({Check(kAuxOnCheck, "Протокол передачи: "), ServerKindItems(kAuxKindCombo), Stretch()}),
                   Row({Static("Адрес: "), IpAddress(kAuxAddressIp), Static("Порт: "),
                        Edit(kAuxPortEdit).Number().Width(40), Stretch()}),
                   Static(kToAuxCaption, "Переключение на адрес \"ВСПОМОГАТЕЛЬНЫЙ\":"),
                   Row({Check(kAuxByCountCheck, "После передачи:"), Edit(kAuxCountEdit).Number().Width(30),
                        Static("отчетов"), Stretch()}),
                   Row({Check(kAuxByPeriodCheck, "Но не реже, чем каждые:"), Edit(kAuxPeriodEdit).Number().Width(30),
                        Static("минут"), Stretch()}),
                   Static(kToMainCaption, "Переключение на адрес \"ОСНОВНОЙ\":"),
                   Static(kBackToMainText, "После передачи текущих отчетов, либо при любой ошибке по TCP"),
               });
}

// Returns a bare column and not a group, so the caption text at the top serves as its heading.
// Both economy edits are limited to two digits, which caps a batch at 99 reports and the period at
// 99 minutes.
ControlTemplate Transfer() {
  return Column({
      Static(kTransferCaption, "Передача отчетов:"),
      Check(kNoReportsOnConnectCheck, "Не передавать отчеты при подключении"),
      Check(kEconomyCheck, "Режим экономии трафика:"),
      Row({Static("Передавать отчеты пакетами по:"), Edit(kEconomyBatchEdit).Number().Limit(2).Width(30),
           Static("отчетов"), Stretch()}),
      Row({Static("Но не реже, чем каждые:"), Edit(kEconomyPeriodEdit).Number().Limit(2).Width(30), Static("минут"),
           Stretch()}),
      Row({Static("Тайм-аут на установление TCP соединения:"), Combo(kTcpTimeoutCombo, {"2", "4", "7", "10"}).Width(40),
           Static("минут"), Stretch()}),
  });
}

// The boxes differ in how a click acts. Altitude, course and IN1 to IN3 are ordinary check boxes
// that toggle themselves. The five fixed boxes and those made by PageBox are manual with a third
// state, so a click changes nothing until code sets the new state. kState1Box is manual too but
// has just two states, so the indeterminate state must not be used for it. The two size texts
// start empty and have a fixed width, which reserves room for the numbers put there later.
ControlTemplate Composition() {
  return Group(
      "Состав отчета",
      {
          Columns({
              Column({
                  Check(kFixedBoxes[0], "Время и дата").Manual().ThreeState(),
                  Check(kFixedBoxes[1], "Координаты").Manual().ThreeState(),
                  Check(kFixedBoxes[2], "Скорость").Manual().ThreeState(),
                  Check(kFixedBoxes[3], "Дискретные входы и выходы").Manual().ThreeState(),
                  Check(kFixedBoxes[4], "Технологические параметры").Manual().ThreeState(),
                  Check(kAltitudeBox, "Высота"),
                  Check(kCourseBox, "Курс"),
                  Row({Static("Счетчик/частота :"), Check(kIn1Box, "IN1"), Check(kIn2Box, "IN2"), Check(kIn3Box, "IN3"),
                       Stretch()}),
                  Row({Check(kState1Box, "Состояние:").Manual(), Combo(kAn1SourceCombo, {"AN1", "Внешнее питание"}),
                       Stretch()}),
                  Row({PageBox(kState2Box, "Состояние:"), Combo(kAn2SourceCombo, {"AN2", "Зажигание"}), Stretch()}),
                  PageBox(kAn3Box, "Состояние AN3"),
                  Row({Static("Показания датчиков LLS:"), PageBox(kLls1Box, "№1"), PageBox(kLls2Box, "№2"),
                       PageBox(kLls3Box, "№3"), Stretch()}),
                  PageBox(kRfidBox, "Идентификация RFID"),
                  PageBox(kSatellitesBox, "Количество спутников"),
              }),
              Column({
                  PageBox(kCanHoursBox, "CAN (время работы)"),
                  PageBox(kCanFuelUsedBox, "CAN (полный расход)"),
                  PageBox(kCanFuelLevelBox, "CAN (уровень топлива)"),
                  PageBox(kCanTemperatureBox, "CAN (температура)"),
                  PageBox(kCanMileageBox, "CAN (пробег)"),
                  PageBox(kCanStateBox, "CAN (состояние)"),
                  PageBox(kAxle1Box, "CAN (Давление на ось 1)"),
                  PageBox(kAxle2Box, "CAN (Давление на ось 2)"),
                  PageBox(kAxle3Box, "CAN (Давление на ось 3)"),
                  PageBox(kTemperaturesBox, "Датчики температуры (1-Wire)"),
                  PageBox(kKeysBox, "Ключи (1-Wire)"),
                  PageBox(kPhotoTimeBox, "Время фотоснимка"),
                  PageBox(kAccelerationBox, "Ускорение по осям"),
              }),
          }),
          Group("Размер отчета, байт",
                {
                    Row({Static("Drovik:"), Static(kDrovikSizeText, "").Width(50), Static("Виалон:"),
                         Static(kWialonSizeText, "").Width(50), Stretch()}),
                }),
      });
}

}  // namespace

// Puts the page together from the four builders above: both servers on the left, report transfer
// on the right, then the notice and the report composition across the page. The result is built on
// the first call and shared by later ones. The notice is not marked hidden, unlike the notices of
// the inputs page, so it is visible until code hides it. Its text is made of adjacent literals
// that the compiler joins, so each piece needs its trailing space to keep the words apart.
const DialogTemplate& InternetPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kInternetPageDialog, "",
             {
                 Columns({Column({MainServer(), AuxServer()}), Column({Transfer()})}),
                 Static(kStopGprsNotice,
                        "Внимание! Установлен флаг \"Запрещать GPRS соединение при конфигурации\", поэтому контроллер "
                        "не будет "
                        "пытаться установить GPRS соединение до окончания работы с программой.")
                     .Multiline()
                     .Width(300),
                 Composition(),
             })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
