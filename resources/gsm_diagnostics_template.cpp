// Dialogs 192, 213 and 223: the diagnostics of the GSM models, the WiFi model
// and the ST model, one layout with the differences of the other two: the
// WiFi status with its networks table in place of the GSM/GPRS terminal, four
// statistics and no reboot (213); eight outputs, no odometer row, loader and
// clock under the statistics (223); six tabs (both). Value fields are empty
// statics as wide as the longest text the display writes into them, so that a
// status never widens the window; bars, lamps and the battery gauge are
// owner-drawn statics. Rows are packed densely: the window holds about
// eighty fields and must fit a small screen.
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"
#include "resources/main_resources.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace diag;

namespace {

// A value field with room for the longest text it shows (in bold).
ControlTemplate Value(int id, int widthDu, std::string text = "") {
  // The text is empty by default; the WiFi group passes "ошибка", which stands until a status is
  // written, and the analogue inputs use this for labels whose wording changes.
  return Static(id, std::move(text)).Width(widthDu).FixedWidth();
}
// The three columns side by side, each as wide as it needs.
ControlTemplate ThreeColumns(ControlTemplate left, ControlTemplate middle, ControlTemplate right) {
  // The columns are whole trees of controls, taken by value and moved on, so the parameters are
  // spent after this line.
  return Column({Row({std::move(left), std::move(middle), std::move(right)})});
}
// Bars and lamps as the drawing has them: 45 x 12 and 20 x 20 pixels.
ControlTemplate Bar(int id) { return Canvas(id, 45, 12); }
// For the motion and ignition signals. The lamps of IN1 to IN3 are icons instead, made in
// InputsGroup.
ControlTemplate Lamp(int id) { return Canvas(id, 20, 20); }
// The caption is the same for counters, statistics and the report pointers of both servers, so the
// id alone tells what a press resets. Check the id with care: kDeleteMainButton and
// kDeleteAuxButton look just like a counter's button.
ControlTemplate Reset(int id) { return Button(id, ">0<").Width(20); }

// Widths of the value columns, in dialog units.
constexpr int kLeftValue = 104;    // "GPS=99, ГЛОНАСС=99", "внутренний таймер"
// Narrower than kLeftValue to leave room for a reset button: 76 and the button's 20 make 96, still
// under 104.
constexpr int kPointerValue = 76;  // "126975/126975", "126976 (100%)"
// Shared by the receiver, GSM and WiFi groups, so widening it for one text widens the middle
// column of all three dialogs.
constexpr int kMiddleValue = 132;  // "Невозможно ввести PIN код", "GPS+ГЛОНАСС (MGGS2217)"
// Sized for the longest pair of counters; a wider figure moves the reset buttons of every
// statistics row.
constexpr int kCounterValue = 84;  // "9999999/9999999", "1000000.0 км"

// Without the reboot button an empty row takes its place, because the conditional must yield a
// control either way. The WiFi dialog needs it left out: its id 1105 is also kNetworkLevels[4], a
// cell of that dialog's networks table.
ControlTemplate PowerGroup(bool reboot) {
  return Group("Питание",
               {
                   Row({Static("Внешнее:"), Value(kSupplyText, 40)}),
                   Row({Static(kBatteryLabel, "Аккумулятор:"), Value(kBatteryText, 40), Canvas(kBatteryGauge, 56, 11)}),
                   Button(kBatteryOffButton, "Отключить аккумулятор"),
                   reboot ? Button(kRebootButton, "Перезагрузка") : Row({}),
               });
}

// The extra rows go below the last group. Dialog 192 passes none, 223 passes the capacity and 213
// passes capacity, loader and clock, each dialog showing these fields in one place.
ControlTemplate LeftColumn(bool reboot, std::vector<ControlTemplate> bottom = {}) {
  // The fix mode and its age sit in an inner row so that they count as one cell beside the label;
  // 30 and 52 make 82, within the 104 of the fields below.
  std::vector<ControlTemplate> column = {
      PowerGroup(reboot),
      Group("Время и дата",
            {
                Row({Static("Источник:"), Value(kTimeSourceText, kLeftValue)}),
                Row({Static("Время (UTC):"), Value(kTimeText, kLeftValue)}),
                Row({Static("Дата:"), Value(kDateText, kLeftValue)}),
            }),
      Group("Навигация",
            {
                Row({Static("Режим:"), Row({Value(kFixModeText, 30), Value(kFixAgeText, 52)})}),
                Row({Static("Спутники:"), Value(kSatellitesText, kLeftValue)}),
                Row({Static("Широта:"), Value(kLatitudeText, kLeftValue)}),
                Row({Static("Долгота:"), Value(kLongitudeText, kLeftValue)}),
                Row({Static("Высота:"), Value(kAltitudeText, kLeftValue)}),
                Row({Static("Скорость:"), Value(kSpeedText, kLeftValue)}),
                Row({Static("Курс:"), Value(kCourseText, kLeftValue)}),
            }),
      Group("Указатели. Сервер \"Основной\"",
            {
                Row({Static("Чтение/запись:"), Value(kMainPointersText, kPointerValue)}),
                Row({Static("Кол-во отчетов:"), Value(kMainUnreadText, kPointerValue), Reset(kDeleteMainButton)}),
                Button(kReportsButton, "Посмотреть отчеты"),
            }),
      Group("Указатели. Сервер \"Вспомогательный\"",
            {
                Row({Static("Чтение/запись:"), Value(kAuxPointersText, kPointerValue)}),
                Row({Static("Кол-во отчетов:"), Value(kAuxUnreadText, kPointerValue), Reset(kDeleteAuxButton)}),
            }),
  };
  // The vector is this function's own copy, so its elements can be moved out. They keep their
  // order, and an empty vector adds nothing.
  for (ControlTemplate& row : bottom) column.push_back(std::move(row));
  return Column(std::move(column));
}

// Used by both MiddleColumn and WifiMiddleColumn, so a change here shows in all three dialogs.
ControlTemplate ReceiverGroup() {
  return Group("Статус навигационного приемника",
               {
                   Row({Static("Тип приемника:"), Value(kReceiverTypeText, kMiddleValue)}),
                   Row({Static("Питание:"), Value(kReceiverPowerText, kMiddleValue)}),
                   Row({Static("Конфигурация:"), Value(kReceiverConfigText, kMiddleValue)}),
                   Row({Static("NMEA/UBX/Ошибки:"), Value(kReceiverCountersText, kMiddleValue)}),
                   Row({Static(kAntennaLabel, "GPS антенна:"), Value(kAntennaText, kMiddleValue)}),
                   Row({Stretch(), Button(kDirectAccessButton, "Прямой доступ")}),
               });
}

// The first three reset buttons are created hidden rather than left out, so they can still be
// found by id. For the ST model the odometer row is empty: kOdometerText and kSetOdometerButton do
// not exist in dialog 223, and code filling the statistics has to allow for that.
ControlTemplate StatisticsGroup(bool st) {
  return Group(
      "Статистика",
      {
          Row({Static("Время работы контроллера:"), Value(kRunTimeText, kCounterValue),
               Reset(kResetRunTimeButton).Hidden()}),
          Row({Static("Включений:"), Value(kPowerOnsText, kCounterValue), Reset(kResetPowerOnsButton).Hidden()}),
          Row({Static("Установок и удалений SIM карты:"), Value(kSimChangesText, kCounterValue),
               Reset(kResetSimChangesButton).Hidden()}),
          Row({Static("Входящиx/декодированных SMS"), Value(kSmsInText, kCounterValue), Reset(kResetSmsInButton)}),
          Row({Static("Исходящиx SMS:"), Value(kSmsOutText, kCounterValue), Reset(kResetSmsOutButton)}),
          Row({Static("Вход./исход. GPRS трафик, Kb:"), Value(kGprsTrafficText, kCounterValue),
               Reset(kResetTrafficButton)}),
          Row({Static("Ошибок авторизации:"), Value(kAuthErrorsText, kCounterValue), Reset(kResetAuthErrorsButton)}),
          st ? Row({})
             : Row({Static("Одометр(GPS/ГЛОНАСС):"), Value(kOdometerText, kCounterValue),
                    Button(kSetOdometerButton, "Установить")}),
      });
}

// Serves dialogs 192 and 223. The loader and clock rows appear here for the ST model; dialog 192
// has the same ids in its bottom row, so adding them here for both would create each control
// twice.
ControlTemplate MiddleColumn(bool st) {
  return Column({
      ReceiverGroup(),
      Group("Статус GSM/GPRS терминала",
            {
                Row({Static("Модель:"), Value(kGsmModelText, kMiddleValue)}),
                Row({Static("IMEI:"), Value(kImeiText, kMiddleValue)}),
                Row({Static("Статус SIM карты:"), Row({Value(kSimStateText, kMiddleValue), Value(kSimSlotText, 26)})}),
                Row({Static("Регистрация:"), Value(kRegistrationText, kMiddleValue)}),
                Row({Static("TCP/IP GPRS:"), Value(kTcpText, kMiddleValue)}),
                Row({Static("Баланс счета:"), Value(kBalanceText, kMiddleValue)}),
                Group("Сигнал",
                      {
                          Row({Static("Уровень:"), Value(kSignalLevelText, 46), Static("BER:"), Value(kBerText, 70)}),
                      }),
            }),
      StatisticsGroup(st),
      st ? Row({Static("Версия загрузчика:"), Value(kBootVersionText, 81)}) : Row({}),
      st ? Row({Static("Тактовая частота:"), Value(kClockText, 81)}) : Row({}),
  });
}

// Dialog 213: one row of the networks table, the padlock (disabled in the
// template, hidden until a protected network shows) before the cells. A name
// longer than its cell shows elided in the middle, whole in its tooltip.
ControlTemplate NetworkRow(int row) {
  // Four cells, to match the table's header. Row 4, for example, has padlock 1124, name 1104,
  // level 1105 and MAC address 1106; the last three are kSimSlotText, kRebootButton and
  // kSetOdometerButton in the other dialogs. The name is not made with Value because it also needs
  // the ellipsis.
  return Row({Icon(kNetworkLocks[row], kIconLock, 16, 16).Disabled(),
              Static(kNetworkNames[row], "").Width(90).FixedWidth().PathEllipsis(), Value(kNetworkLevels[row], 26),
              Value(kNetworkMacs[row], 72)});
}

ControlTemplate WifiMiddleColumn() {
  // The header comes first, with an empty static over the padlocks. The level heading is given 64
  // although the cells under it are 26, as its text is longer than a reading.
  std::vector<ControlTemplate> networks = {
      Row({Static(""), Static("Название"), Static("Уровень, dBm").Width(64).FixedWidth(), Static("MAC адрес")})};
  // All eight rows exist from the start, whatever number of networks is found. The bound is the
  // length of the four id arrays.
  for (int row = 0; row < 8; ++row) networks.push_back(NetworkRow(row));
  // The statistics are written out here instead of calling StatisticsGroup, because the SIM, SMS
  // and odometer rows have no place in this model. The four rows kept use the same ids as in the
  // other dialogs, so one piece of code can fill them; a change of caption or width has to be made
  // in both places.
  return Column({
      ReceiverGroup(),
      Group("Статус WiFi",
            {
                Row({Static("Модуль:").Right(), Value(kWifiModuleText, kMiddleValue, "ошибка")}),
                Row({Static("MAC адрес:").Right(),
                     Row({Value(kWifiMacText, 72, "ошибка"), Button(kCopyMacButton, "Копировать")})}),
                Row({Static("Регистрация WiFi:").Right(), Value(kWifiRegText, kMiddleValue, "ошибка")}),
                Row({Static("Сигнал:").Right(), Value(kWifiSignalText, kMiddleValue, "ошибка")}),
                Row({Static("TCP/IP:").Right(), Value(kWifiTcpText, kMiddleValue, "ошибка")}),
                Group("Доступные сети", networks),
            }),
      Group("Статистика",
            {
                Row({Static("Время работы контроллера:"), Value(kRunTimeText, kCounterValue),
                     Reset(kResetRunTimeButton).Hidden()}),
                Row({Static("Включений:"), Value(kPowerOnsText, kCounterValue), Reset(kResetPowerOnsButton).Hidden()}),
                Row({Static("Вход./исход. GPRS трафик, Kb:"), Value(kGprsTrafficText, kCounterValue),
                     Reset(kResetTrafficButton)}),
                Row({Static("Ошибок авторизации:"), Value(kAuthErrorsText, kCounterValue),
                     Reset(kResetAuthErrorsButton)}),
            }),
  });
}

// A level sensor's reading, or in its place why there is none.
ControlTemplate LlsRow(int label, const char* text, int bar, int value, int absent) {
  // The reading and the reason for its absence share an inner row, so the line has three cells and
  // the bars of the three sensors stay aligned.
  return Row({Static(label, text), Bar(bar), Row({Value(value, 30), Value(absent, 54)})});
}

// The capacity of the report memory, under the left column.
ControlTemplate CapacityRow() {
  // Dialog 192 does not use this row: it builds the same label, field and unit in its bottom line,
  // so a change of wording belongs in both.
  return Row({Static("Емкость памяти:"), Row({Value(kCapacityText, 34), Static("отчетов")})});
}

// Each line has five cells, and the empty statics of the header stand over the input's name and
// the reset button. The lamps start with the no-data icon, so nothing looks like a real state
// before the first reading. IN3 alone has a label id, so code can reach that label but not those
// of IN1 and IN2.
ControlTemplate InputsGroup() {
  return Group("Дискретные входы",
               {
                   Row({Static(""), Static("Состояние"), Static("Частота"), Static("Счетчик"), Static("")}),
                   Row({Static("IN1:"), Icon(kIn1Lamp, kIconLampNoData), Value(kIn1FrequencyText, 44),
                        Value(kIn1CounterText, 48), Reset(kResetIn1Button)}),
                   Row({Static("IN2:"), Icon(kIn2Lamp, kIconLampNoData), Value(kIn2FrequencyText, 44),
                        Value(kIn2CounterText, 48), Reset(kResetIn2Button)}),
                   Row({Static(kIn3Label, "IN3:"), Icon(kIn3Lamp, kIconLampNoData), Value(kIn3FrequencyText, 44),
                        Value(kIn3CounterText, 48), Reset(kResetIn3Button)}),
               });
}

// The group id is the same in both forms, but the boxes are not: OUT1 is 1060 in dialogs 192 and
// 213 and 1323 in 223. Code that switches outputs must pick the ids by dialog.
ControlTemplate OutputsGroup(bool st) {
  if (!st) {
    return Group(kOutputsGroup, "Выходы",
                 {
                     Row({Check(kOut1Box, ""), Static(kOut1Label, "OUT1").Notify(), Check(kOut2Box, ""),
                          Static(kOut2Label, "OUT2").Notify(), Check(kOut3Box, ""), Static(kOut3Label, "OUT3").Notify(),
                          Stretch()}),
                 });
  }
  return Group(kOutputsGroup, "Выходы",
               {
                   Row({Check(kStOut1Box, ""), Static(kStOut1Label, "OUT1").Notify(), Check(kStOut2Box, ""),
                        Static(kStOut2Label, "OUT2").Notify(), Check(kStOut3Box, ""),
                        Static(kStOut3Label, "OUT3").Notify(), Check(kStOut4Box, ""), Check(kStOut5Box, ""),
                        Check(kStOut6Box, ""), Check(kStOut7Box, ""), Check(kStOut8Box, ""), Stretch()}),
               });
}

// Two flags are needed because the WiFi model mixes the forms: dialog 192 passes false and false,
// 213 false and true, 223 true and true. The first picks the outputs group and the second the
// tabs.
ControlTemplate RightColumn(bool st, bool sixTabs, std::vector<ControlTemplate> bottom = {}) {
  // The first six tabs stand for the same pages in both forms, though some captions differ: index
  // 1 is RFID and index 4 the camera either way. LBS comes last in the longer list, so dropping it
  // shifts no other index. A new tab placed before it would change what the later indexes mean.
  std::vector<ControlTemplate> column = {
      InputsGroup(),
      Columns({
          Column({
              // The labels as wide as the longest the display writes ("AN1 (0-2.5В):", "LLS №1:", "AN2 (Uпит.):").
              Group("Аналоговые входы",
                    {
                        Row({Value(kAn1Label, 58, "AN1 (0-2.5В):"), Bar(kAn1Bar), Value(kAn1Text, 60)}),
                        Row({Value(kAn2Label, 58, "AN2 (0-2.5В):"), Bar(kAn2Bar), Value(kAn2Text, 60)}),
                        Row({Value(kAn3Label, 58, "AN3 (0-2.5В):"), Bar(kAn3Bar), Value(kAn3Text, 60)}),
                    }),
              Group("Специальные сигналы",
                    {
                        Row({Static("Датчик движения:"), Value(kMotionKindText, 40)}),
                        Row({Lamp(kMotionLamp), Value(kMotionFaultText, 40)}),
                        Row({Static("IGN (\"зажигание\"):"), Static("")}),
                        Row({Lamp(kIgnitionLamp), Value(kIgnitionText, 40)}),
                    }),
          }),
          Column({
              Group("Датчики уровня топлива",
                    {
                        LlsRow(kLls1Label, "LLS1:", kLls1Bar, kLls1Text, kLls1AbsentText),
                        LlsRow(kLls2Label, "LLS2:", kLls2Bar, kLls2Text, kLls2AbsentText),
                        LlsRow(kLls3Label, "LLS3:", kLls3Bar, kLls3Text, kLls3AbsentText),
                    }),
              OutputsGroup(st),
              Group("Память",
                    {
                        Row({Static("FLASH:"), Value(kFlashText, 90)}),
                        Row({Static("FRAM:"), Value(kFramText, 90)}),
                        Row({Static("SD/MMC:"),
                             Row({Value(kSdText, 24), Stretch(), Button(kSdDetailsButton, "Подробнее")})}),
                    }),
          }),
      }),
      sixTabs ? Tab(kPeripheralTabs, {"CAN", "Считыватель RFID", "Датчики температуры", "iButton", "Камера", "RS485"})
                    .Height(108)
              : Tab(kPeripheralTabs, {"CAN", "RFID", "1-wire", "iButton", "Камера", "RS485", "LBS"}).Height(108),
  };
  // Dialogs 213 and 223 pass their buttons here, which puts them under the tabs; dialog 192 passes
  // nothing and has its buttons in the bottom row.
  for (ControlTemplate& row : bottom) column.push_back(std::move(row));
  return Column(std::move(column));
}

// Closing is the default action, so Enter closes the window rather than refreshing it.
ControlTemplate CloseButtons() {
  return Row({Stretch(), Button(kRefreshButton, "Обновить"), Button(IDOK, "Закрыть").Default()});
}

}  // namespace

const DialogTemplate& GsmDiagnosticsDialog() {
  // The bottom row holds the capacity, clock and loader fields, so LeftColumn gets no extra rows
  // and MiddleColumn(false) leaves the last two out. Moving one of them into a column means
  // removing it here, or two controls would share an id.
  static const DialogTemplate dialog =
      Dialog(kGsmDiagnosticsDialog, "Диагностика",
             {
                 ThreeColumns(LeftColumn(true), MiddleColumn(false), RightColumn(false, false)),
                 Row({Static("Емкость памяти:"), Value(kCapacityText, 34), Static("отчетов"), Static("").Width(6),
                      Static("Тактовая частота:"), Value(kClockText, 30), Static("Версия загрузчика:"),
                      Value(kBootVersionText, 18), Stretch(), Button(kRefreshButton, "Обновить"),
                      Button(IDOK, "Закрыть").Default()}),
             })
          .Style(dialog_style::Dense);
  return dialog;
}

// The capacity, loader and clock rows under the left column, the buttons
// under the tabs.
const DialogTemplate& WifiDiagnosticsDialog() {
  // The false passed to LeftColumn drops the reboot button, whose id the networks table uses. The
  // false passed to RightColumn keeps the three-output group of the GSM models.
  static const DialogTemplate dialog =
      Dialog(kWifiDiagnosticsDialog, "Диагностика",
             {
                 ThreeColumns(
                     LeftColumn(false, {CapacityRow(), Row({Static("Версия загрузчика:"), Value(kBootVersionText, 34)}),
                                        Row({Static("Тактовая частота:"), Value(kClockText, 34)})}),
                     WifiMiddleColumn(), RightColumn(false, true, {CloseButtons()})),
             })
          .Style(dialog_style::Dense);
  return dialog;
}

const DialogTemplate& StDiagnosticsDialog() {
  // Here the three shared fields are split: the capacity goes under the left column, while
  // MiddleColumn(true) places the loader and the clock under the statistics. The reboot button
  // stays, as this dialog has no networks table to clash with its id.
  static const DialogTemplate dialog = Dialog(kStDiagnosticsDialog, "Диагностика",
                                              {
                                                  ThreeColumns(LeftColumn(true, {CapacityRow()}), MiddleColumn(true),
                                                               RightColumn(true, true, {CloseButtons()})),
                                              })
                                           .Style(dialog_style::Dense);
  return dialog;
}

}  // namespace resources
