// Dialogs 192, 213 and 223: the diagnostics of the GSM models, the WiFi model
// and the ST model, one layout with the differences of the other two: the
// WiFi status with its networks table in place of the GSM/GPRS terminal, four
// statistics and no reboot (213); eight outputs, no odometer row, loader and
// clock under the statistics (223); six tabs (both). Value fields are empty
// statics; bars, lamps and the battery gauge are owner-drawn statics.
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"
#include "resources/main_resources.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace diag;

namespace {

// A value field with room for its usual text.
ControlTemplate Value(int id, int widthDu = 40) { return Static(id, "").Width(widthDu).Expand(); }
// Bars and lamps as the drawing has them: 45 x 12 and 20 x 20 pixels.
ControlTemplate Bar(int id) { return Canvas(id, 45, 12); }
ControlTemplate Lamp(int id) { return Canvas(id, 20, 20); }
ControlTemplate Reset(int id) { return Button(id, ">0<"); }

ControlTemplate LeftColumn(bool reboot = true) {
  return Column({
      Group("Питание", {
          Row({Static("Внешнее:"), Value(kSupplyText)}),
          Row({Static(kBatteryLabel, "Аккумулятор:"), Value(kBatteryText), Canvas(kBatteryGauge, 56, 11)}),
          reboot ? Row({Button(kBatteryOffButton, "Отключить аккумулятор"), Button(kRebootButton, "Перезагрузка")})
                 : Row({Button(kBatteryOffButton, "Отключить аккумулятор")}),
      }),
      Group("Время и дата", {
          Row({Static("Источник:"), Value(kTimeSourceText)}),
          Row({Static("Время (UTC):"), Value(kTimeText)}),
          Row({Static("Дата:"), Value(kDateText)}),
      }),
      Group("Навигация", {
          Row({Static("Режим:"), Value(kFixModeText), Value(kFixAgeText)}),
          Row({Static("Спутники:"), Value(kSatellitesText)}),
          Row({Static("Широта:"), Value(kLatitudeText)}),
          Row({Static("Долгота:"), Value(kLongitudeText)}),
          Row({Static("Высота:"), Value(kAltitudeText)}),
          Row({Static("Скорость:"), Value(kSpeedText)}),
          Row({Static("Курс:"), Value(kCourseText)}),
      }),
      Group("Указатели. Сервер \"Основной\"", {
          Row({Static("Чтение/запись:"), Value(kMainPointersText)}),
          Row({Static("Кол-во отчетов:"), Value(kMainUnreadText), Button(kDeleteMainButton, ">0<")}),
          Button(kReportsButton, "Посмотреть отчеты"),
      }),
      Group("Указатели. Сервер \"Вспомогательный\"", {
          Row({Static("Чтение/запись:"), Value(kAuxPointersText)}),
          Row({Static("Кол-во отчетов:"), Value(kAuxUnreadText), Button(kDeleteAuxButton, ">0<")}),
      }),
  });
}

ControlTemplate ReceiverGroup() {
  return Group("Статус навигационного приемника", {
      Row({Static("Тип приемника:"), Value(kReceiverTypeText)}),
      Row({Static("Питание:"), Value(kReceiverPowerText)}),
      Row({Static("Конфигурация:"), Value(kReceiverConfigText)}),
      Row({Static("NMEA/UBX/Ошибки:"), Value(kReceiverCountersText)}),
      Row({Static(kAntennaLabel, "GPS антенна:"), Value(kAntennaText)}),
      Row({Stretch(), Button(kDirectAccessButton, "Прямой доступ")}),
  });
}

ControlTemplate MiddleColumn(bool st) {
  return Column({
      ReceiverGroup(),
      Group("Статус GSM/GPRS терминала", {
          Row({Static("Модель:"), Value(kGsmModelText)}),
          Row({Static("IMEI:"), Value(kImeiText)}),
          Row({Static("Статус SIM карты:"), Value(kSimStateText), Value(kSimSlotText)}),
          Row({Static("Регистрация:"), Value(kRegistrationText)}),
          Row({Static("TCP/IP GPRS:"), Value(kTcpText)}),
          Row({Static("Баланс счета:"), Value(kBalanceText)}),
          Group("Сигнал", {
              Row({Static("Уровень:"), Value(kSignalLevelText), Static("BER:"), Value(kBerText)}),
          }),
      }),
      Group("Статистика", {
          Row({Static("Время работы контроллера:"), Value(kRunTimeText), Reset(kResetRunTimeButton).Hidden()}),
          Row({Static("Включений:"), Value(kPowerOnsText), Reset(kResetPowerOnsButton).Hidden()}),
          Row({Static("Установок и удалений SIM карты:"), Value(kSimChangesText),
               Reset(kResetSimChangesButton).Hidden()}),
          Row({Static("Входящиx/декодированных SMS"), Value(kSmsInText), Reset(kResetSmsInButton)}),
          Row({Static("Исходящиx SMS:"), Value(kSmsOutText), Reset(kResetSmsOutButton)}),
          Row({Static("Вход./исход. GPRS трафик, Kb:"), Value(kGprsTrafficText), Reset(kResetTrafficButton)}),
          Row({Static("Ошибок авторизации:"), Value(kAuthErrorsText), Reset(kResetAuthErrorsButton)}),
          st ? Row({})
             : Row({Static("Одометр(GPS/ГЛОНАСС):"), Value(kOdometerText), Button(kSetOdometerButton, "Установить")}),
      }),
      st ? Row({Static("Версия загрузчика:"), Static(kBootVersionText, "").Width(81)}) : Row({}),
      st ? Row({Static("Тактовая частота:"), Static(kClockText, "").Width(81)}) : Row({}),
  });
}

// Dialog 213: one row of the networks table, the padlock (disabled in the
// template, hidden until a protected network shows) before the cells.
ControlTemplate NetworkRow(int row) {
  return Row({Icon(kNetworkLocks[row], kIconLock, 16, 16).Disabled(), Value(kNetworkNames[row], 55),
              Value(kNetworkLevels[row], 40), Value(kNetworkMacs[row], 66)});
}

ControlTemplate WifiMiddleColumn() {
  std::vector<ControlTemplate> networks = {
      Row({Static(""), Static("Название"), Static("Уровень, dBm"), Static("MAC адрес")})};
  for (int row = 0; row < 8; ++row) networks.push_back(NetworkRow(row));
  return Column({
      ReceiverGroup(),
      Group("Статус WiFi", {
          Row({Static("Модуль:").Right(), Static(kWifiModuleText, "ошибка").Width(128)}),
          Row({Static("MAC адрес:").Right(), Static(kWifiMacText, "ошибка").Width(68),
               Button(kCopyMacButton, "Копировать").Width(55)}),
          Row({Static("Регистрация WiFi:").Right(), Static(kWifiRegText, "ошибка").Width(122)}),
          Row({Static("Сигнал:").Right(), Static(kWifiSignalText, "ошибка").Width(122)}),
          Row({Static("TCP/IP:").Right(), Static(kWifiTcpText, "ошибка").Width(122)}),
          Group("Доступные сети", networks),
      }),
      Group("Статистика", {
          Row({Static("Время работы контроллера:"), Value(kRunTimeText, 60), Reset(kResetRunTimeButton).Hidden()}),
          Row({Static("Включений:"), Value(kPowerOnsText, 60), Reset(kResetPowerOnsButton).Hidden()}),
          Row({Static("Вход./исход. GPRS трафик, Kb:"), Value(kGprsTrafficText, 60), Reset(kResetTrafficButton)}),
          Row({Static("Ошибок авторизации:"), Value(kAuthErrorsText, 60), Reset(kResetAuthErrorsButton)}),
      }),
  });
}

ControlTemplate InputsGroup() {
  return Group("Дискретные входы", {
      Row({Static(""), Static("Состояние"), Static("Частота"), Static("Счетчик"), Static("")}),
      Row({Static("IN1:"), Icon(kIn1Lamp, kIconLampNoData), Value(kIn1FrequencyText), Value(kIn1CounterText),
           Reset(kResetIn1Button)}),
      Row({Static("IN2:"), Icon(kIn2Lamp, kIconLampNoData), Value(kIn2FrequencyText), Value(kIn2CounterText),
           Reset(kResetIn2Button)}),
      Row({Static(kIn3Label, "IN3:"), Icon(kIn3Lamp, kIconLampNoData), Value(kIn3FrequencyText),
           Value(kIn3CounterText), Reset(kResetIn3Button)}),
  });
}

ControlTemplate OutputsGroup(bool st) {
  if (!st) {
    return Group(kOutputsGroup, "Выходы", {
        Row({Check(kOut1Box, ""), Static(kOut1Label, "OUT1").Notify(), Check(kOut2Box, ""),
             Static(kOut2Label, "OUT2").Notify(), Check(kOut3Box, ""), Static(kOut3Label, "OUT3").Notify()}),
    });
  }
  return Group(kOutputsGroup, "Выходы", {
      Row({Check(kStOut1Box, ""), Static(kStOut1Label, "OUT1").Notify(), Check(kStOut2Box, ""),
           Static(kStOut2Label, "OUT2").Notify(), Check(kStOut3Box, ""), Static(kStOut3Label, "OUT3").Notify(),
           Check(kStOut4Box, ""), Check(kStOut5Box, ""), Check(kStOut6Box, ""), Check(kStOut7Box, ""),
           Check(kStOut8Box, "")}),
  });
}

ControlTemplate RightColumn(bool st, bool sixTabs) {
  return Column({
      InputsGroup(),
      Columns({
          Column({
              Group("Аналоговые входы", {
                  Row({Static(kAn1Label, "AN1 (0-2.5В):"), Bar(kAn1Bar), Value(kAn1Text, 52)}),
                  Row({Static(kAn2Label, "AN2 (0-2.5В):"), Bar(kAn2Bar), Value(kAn2Text, 52)}),
                  Row({Static(kAn3Label, "AN3 (0-2.5В):"), Bar(kAn3Bar), Value(kAn3Text, 52)}),
              }),
              Group("Специальные сигналы", {
                  Row({Static("Датчик движения:"), Value(kMotionKindText)}),
                  Row({Lamp(kMotionLamp), Value(kMotionFaultText)}),
                  Row({Static("IGN (\"зажигание\"):"), Static("")}),
                  Row({Lamp(kIgnitionLamp), Value(kIgnitionText)}),
              }),
          }),
          Column({
              Group("Датчики уровня топлива", {
                  Row({Static(kLls1Label, "LLS1:"), Bar(kLls1Bar), Value(kLls1Text, 22), Value(kLls1AbsentText, 44)}),
                  Row({Static(kLls2Label, "LLS2:"), Bar(kLls2Bar), Value(kLls2Text, 22), Value(kLls2AbsentText, 44)}),
                  Row({Static(kLls3Label, "LLS3:"), Bar(kLls3Bar), Value(kLls3Text, 22), Value(kLls3AbsentText, 44)}),
              }),
              OutputsGroup(st),
              Group("Память", {
                  Row({Static("FLASH:"), Value(kFlashText)}),
                  Row({Static("FRAM:"), Value(kFramText)}),
                  Row({Static("SD/MMC:"), Value(kSdText), Button(kSdDetailsButton, "Подробнее")}),
              }),
          }),
      }),
      sixTabs ? Tab(kPeripheralTabs, {"CAN", "Считыватель RFID", "Датчики температуры", "iButton", "Камера", "RS485"})
               .Height(108)
         : Tab(kPeripheralTabs, {"CAN", "RFID", "1-wire", "iButton", "Камера", "RS485", "LBS"}).Height(108),
  });
}

}  // namespace

const DialogTemplate& GsmDiagnosticsDialog() {
  static const DialogTemplate dialog = Dialog(kGsmDiagnosticsDialog, "Диагностика", {
      Columns({LeftColumn(), MiddleColumn(false), RightColumn(false, false)}),
      Row({Static("Емкость памяти:"), Static(kCapacityText, "").Width(34), Static("отчетов"),
           Static("Тактовая частота:"), Static(kClockText, "").Width(24), Static("Версия загрузчика:"),
           Static(kBootVersionText, "").Width(16), Stretch(),
           Button(kRefreshButton, "Обновить"), Button(IDOK, "Закрыть").Default()}),
  }).Size(646, 363);
  return dialog;
}

const DialogTemplate& WifiDiagnosticsDialog() {
  static const DialogTemplate dialog = Dialog(kWifiDiagnosticsDialog, "Диагностика", {
      Columns({LeftColumn(false), WifiMiddleColumn(), RightColumn(false, true)}),
      Row({Static("Емкость памяти:"), Static(kCapacityText, "").Width(28), Static("отчетов"), Stretch()}),
      Row({Static("Версия загрузчика:"), Static(kBootVersionText, "").Width(81), Static("Тактовая частота:"),
           Static(kClockText, "").Width(81), Stretch(), Button(kRefreshButton, "Обновить"),
           Button(IDOK, "Закрыть").Default()}),
  }).Size(646, 363);
  return dialog;
}

const DialogTemplate& StDiagnosticsDialog() {
  static const DialogTemplate dialog = Dialog(kStDiagnosticsDialog, "Диагностика", {
      Columns({LeftColumn(), MiddleColumn(true), RightColumn(true, true)}),
      Row({Static("Емкость памяти:"), Static(kCapacityText, "").Width(34), Static("отчетов"), Stretch(),
           Button(kRefreshButton, "Обновить"), Button(IDOK, "Закрыть").Default()}),
  }).Size(706, 363);
  return dialog;
}

}  // namespace resources
