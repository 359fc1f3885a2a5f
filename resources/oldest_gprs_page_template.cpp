// Dialog 130: the GPRS page of the oldest model. Notice 1154 starts hidden;
// the page shows it.
#include "resources/oldest_gprs_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace oldest_gprs_page;

// Lays out the page as four groups, for internet access, the server address, the session time and
// the contents of a report, followed by the notice. The template fixes captions, ids and input
// kinds, and leaves the values to the page. The protocol list has a single entry at position 0, so
// entries the page appends start at position 1. The report size field is created empty and gets
// its text later.
const DialogTemplate& OldestGprsPageDialog() {
  // Manual three-state boxes do not change by themselves when clicked, so the page decides their
  // state. This keeps the five fixed fields from being switched off, and lets the page step the AN
  // boxes through three states. No state is set here, so the page has to set one. Captions follow
  // the order of the id arrays: kAnStateCheck[2] is 1062 and belongs to AN3. The Child style makes
  // this a page inside another window.
  static const DialogTemplate dialog =
      Dialog(
          kOldestGprsPageDialog, "",
          {
              Group("Доступ в Интернет",
                    {
                        Row({Static("Точка доступа (APN): "), Edit(kApnEdit).Expand()}),
                        Row({Static("Логин для доступа в Интернет: "), Edit(kLoginEdit).Expand()}),
                        Row({Static("Пароль для доступа в Интернет: "), Edit(kPasswordEdit).Expand()}),
                    }),
              Group("Адрес диспетчерского компьютера",
                    {
                        Row({Static("Протокол передачи по GPRS: "),
                             Combo(kServerKindCombo, {"Система \"Drovik\""}).Expand()}),
                        Row({Static("IP : port: "), IpAddress(kServerAddress), Static(":"),
                             Edit(kServerPortEdit).Number().Width(40), Stretch()}),
                    }),
              Group("Время GPRS соединения",
                    {
                        Row({Static("Длительность GPRS сессии: "), Edit(kSessionEdit).Number().Width(40),
                             Static("минут"), Stretch()}),
                    }),
              Group("Состав отчетов по TCP/IP GPRS",
                    {
                        Columns({
                            Column({Check(kFixedChecks[0], "Время и дата").Manual().ThreeState(),
                                    Check(kFixedChecks[1], "Координаты").Manual().ThreeState(),
                                    Check(kFixedChecks[2], "Скорость").Manual().ThreeState(),
                                    Check(kFixedChecks[3], "Дискретные входы и выходы").Manual().ThreeState(),
                                    Check(kFixedChecks[4], "Технологические параметры").Manual().ThreeState()}),
                            Column({Check(kAltitudeCheck, "Высота"), Check(kCourseCheck, "Курс"),
                                    Check(kIn1CounterCheck, "Счетчик IN1"),
                                    Check(kAnStateCheck[0], "Состояние AN1").Manual().ThreeState(),
                                    Check(kAnStateCheck[1], "Состояние AN2").Manual().ThreeState(),
                                    Check(kAnStateCheck[2], "Состояние AN3").Manual().ThreeState()}),
                        }),
                        Row({Static("Объем отчета:"), Static(kReportSize, "").Width(50), Stretch()}),
                    }),
              Static(
                  kStopGprsNotice,
                  "Внимание! В настройках программы установлен флаг \"Запрещать GPRS соединение при конфигурации\", "
                  "поэтому контроллер не будет пытаться установить GPRS соединение до окончания работы с программой.")
                  .Multiline()
                  .Hidden(),
              Stretch(),
          })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
