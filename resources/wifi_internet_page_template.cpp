// Dialog 212: the WiFi internet page. The page adds its providers to the
// protocol combos; every report box is a box that a click only reports, the
// page sets its state.
#include "resources/wifi_internet_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace wifi_internet_page;

namespace {

// The items before the page's providers.
std::vector<std::string> ServerItems() { return {"Система \"Drovik\"", "Произвольный сервер \"Gurtam\""}; }

// A Manual box does not tick itself when clicked. The page has to set the new state in answer to
// the click, or the click leaves nothing to see.
ControlTemplate ReportBox(int id, const char* text) { return Check(id, text).Manual(); }
// The same as ReportBox with a third state added, which lets a field that is part of every report
// look different from one that is simply ticked. The template just makes that state possible; the
// box is not put into it here.
ControlTemplate FixedBox(int id, const char* text) { return Check(id, text).Manual().ThreeState(); }

// Builds the left half of the page: the connection time-out, the main address, the auxiliary
// address and the notice. Index 0 of the id arrays belongs to the main group and index 1 to the
// auxiliary one, so swapping them would make the page read one address as the other. In the
// auxiliary group the check box takes the place of the protocol label.
ControlTemplate AddressesGroup() {
  // The time-out items are minutes, not evenly spaced: index 2 means 7 minutes, so a selection has
  // to be mapped through the list. Both protocol combos start with the two items of ServerItems,
  // so what the page adds at the end begins at index 2. The two batch edits take digits and at
  // most two characters, which bounds a typed value to 0..99. The notice is created hidden and
  // stays so until code shows it.
  return Group(
      "Адреса диспетчерских компьютеров",
      {
          Row({Static("Тайм-аут на установление TCP соединения:"),
               Combo(kTcpTimeoutCombo, {"2", "4", "7", "10"}).Width(40), Static("минут"), Stretch()}),
          Group("Адрес \"ОСНОВНОЙ\"",
                {
                    Row({Static("Протокол передачи: "), Combo(kProtocolCombo[0], ServerItems()).Width(160)}),
                    Row({Static("Адрес (IP или домен): "), IpAddress(kAddressControl[0])}),
                    Row({Static("Порт: "), Edit(kPortEdit[0]).Number().Width(40), Stretch()}),
                    Static(kReportsCaption, "Передача отчетов:"),
                    Check(kNoReportsOnConnectCheck, "Не передавать отчеты при подключении"),
                    Check(kEconomyCheck, "Режим экономии трафика:"),
                    Row({Static("Передавать отчеты пакетами по:"), Edit(kBatchEdit).Number().Limit(2).Width(25),
                         Stretch()}),
                    Row({Static("Но не реже, чем каждые:"), Edit(kBatchMinutesEdit).Number().Limit(2).Width(25),
                         Static("минут"), Stretch()}),
                    Static(kToAuxCaption, "Переключение на адрес \"ВСПОМОГАТЕЛЬНЫЙ\":"),
                    Row({Check(kAuxByCountCheck, "После передачи:"), Edit(kAuxCountEdit).Width(30), Static("отчетов"),
                         Stretch()}),
                    Row({Check(kAuxByTimeCheck, "Но не реже, чем каждые:"), Edit(kAuxMinutesEdit).Width(30),
                         Static("минут"), Stretch()}),
                }),
          Group(kAuxGroup, "Адрес \"ВСПОМОГАТЕЛЬНЫЙ\"",
                {
                    Row({Check(kAuxServerCheck, "Протокол передачи: "),
                         Combo(kProtocolCombo[1], ServerItems()).Width(160)}),
                    Row({Static(kAuxAddressCaption, "Адрес (IP):"), IpAddress(kAddressControl[1])}),
                    Row({Static(kAuxPortCaption, "Порт: "), Edit(kPortEdit[1]).Number().Width(40), Stretch()}),
                    Static(kToMainCaption, "Переключение на адрес \"ОСНОВНОЙ\":"),
                    Static("После передачи текущих отчетов, либо при любой ошибке по TCP"),
                }),
          Static(
              kStopGprsNotice,
              "Внимание! Установлен флаг \"Запрещать GPRS соединение при конфигурации\", поэтому контроллер не будет "
              "пытаться установить GPRS соединение до окончания работы с программой.")
              .Multiline()
              .Width(220)
              .Hidden(),
      });
}

// Builds the right half: boxes for the fields of a report and, at the foot of the second column,
// the two report sizes. The caption of each box is tied to its array index here, for instance
// kCanBox[4] to the mileage and kCanBox[5] to the state, so reordering an id array would silently
// put captions on the wrong fields.
ControlTemplate ReportsGroup() {
  // For AN1 and AN2 the combo says which source the box reports: index 0 is the input itself,
  // index 1 the external power or the ignition. The size texts start empty with a fixed width of
  // 50, so there is room for the numbers when they are set.
  return Group(
      "Состав отчетов по TCP/IP GPRS",
      {
          Columns({
              Column({
                  FixedBox(kFixedBoxes[0], "Время и дата"),
                  FixedBox(kFixedBoxes[1], "Координаты"),
                  FixedBox(kFixedBoxes[2], "Скорость"),
                  FixedBox(kFixedBoxes[3], "Дискретные входы и выходы"),
                  FixedBox(kFixedBoxes[4], "Технологические параметры"),
                  ReportBox(kAltitudeBox, "Высота"),
                  ReportBox(kCourseBox, "Курс"),
                  Row({ReportBox(kAn1StateBox, "Состояние:"),
                       Combo(kAn1SourceCombo, {"AN1", "Внешнее питание"}).Width(100)}),
                  Row({ReportBox(kAn2StateBox, "Состояние:"), Combo(kAn2SourceCombo, {"AN2", "Зажигание"}).Width(100)}),
                  ReportBox(kAn3StateBox, "Состояние AN3"),
                  Row({Static("Показания датчиков LLS:"), ReportBox(kLlsBox[0], "№1"), ReportBox(kLlsBox[1], "№2"),
                       ReportBox(kLlsBox[2], "№3")}),
                  Row({Static("Счетчик/частота :"), ReportBox(kCounterBox[0], "IN1"), ReportBox(kCounterBox[1], "IN2"),
                       ReportBox(kCounterBox[2], "IN3")}),
                  ReportBox(kRfidBox, "Идентификация RFID"),
                  ReportBox(kSatellitesBox, "Количество спутников"),
              }),
              Column({
                  ReportBox(kCanBox[0], "CAN (время работы)"),
                  ReportBox(kCanBox[1], "CAN (полный расход)"),
                  ReportBox(kCanBox[2], "CAN (уровень топлива)"),
                  ReportBox(kCanBox[3], "CAN (температура)"),
                  ReportBox(kCanBox[4], "CAN (пробег)"),
                  ReportBox(kCanBox[5], "CAN (состояние)"),
                  ReportBox(kAxleBox[0], "CAN (Давление на ось 1)"),
                  ReportBox(kAxleBox[1], "CAN (Давление на ось 2)"),
                  ReportBox(kAxleBox[2], "CAN (Давление на ось 3)"),
                  ReportBox(kTemperaturesBox, "Датчики температуры (1-Wire)"),
                  ReportBox(kKeysBox, "Ключи (1-Wire)"),
                  ReportBox(kPhotoTimeBox, "Время фотоснимка"),
                  Group("Размер отчета, байт",
                        {
                            Row({Static("Drovik:"), Static(kDrovikSize, "").Width(50), Stretch()}),
                            Row({Static("Виалон:"), Static(kWialonSize, "").Width(50), Stretch()}),
                        }),
              }),
          }),
      });
}

}  // namespace

// Puts the two groups side by side as a child page. It is built at the first call, and every later
// call returns the same object.
const DialogTemplate& WifiInternetPageDialog() {
  // The ids in both groups belong to one dialog, so a new control on either side must not reuse an
  // id of the other.
  static const DialogTemplate dialog = Dialog(kWifiInternetPage, "",
                                              {Columns({AddressesGroup(), ReportsGroup()}), Stretch()})
                                           .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
