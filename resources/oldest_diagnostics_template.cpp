// Dialog 150: the diagnostics of the oldest model. Value fields are empty
// statics as wide as the longest text the display writes into them; the
// bars, the three lamps and the battery gauge are owner-drawn statics where
// the dialog draws them.
#include "resources/oldest_diagnostics_template.h"
#include "resources/main_resources.h"
#include "resources/oldest_diagnostics_ids.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace oldest_diag;

namespace {

// Lays out dialog 150 as three columns of captioned groups above a row with the close button.
// Small helpers give captions, value fields, bars, lamps and reset buttons one look, the column
// functions assemble them into groups, and the last function joins the columns once and keeps the
// result. The template holds ids, captions and sizes but no live data. Captions made by Label have
// no id, while value fields have one so that other code can reach them.
ControlTemplate Label(std::string text) { return Static(std::move(text)).Right(); }
// An empty static has no text to take a width from, so each caller passes one in dialog units: 132
// for the IMEI, 12 for the fix mode. If the text written into a field grows longer, its width here
// must grow too.
ControlTemplate Value(int id, int widthDu) { return Static(id, "").Width(widthDu).FixedWidth(); }
// Bars and lamps as the drawing has them: 45 x 12 and 20 x 20 pixels.
ControlTemplate Bar(int id) { return Canvas(id, 45, 12); }
// Used for motion, ignition and hang-up; the IN1 to IN5 lamps are icons instead and do not come
// from this helper.
ControlTemplate Lamp(int id) { return Canvas(id, 20, 20); }
// Every button made here has the same face, so only the id tells them apart. The one beside the
// report count carries the id for deleting reports, not for clearing a counter.
ControlTemplate Reset(int id) { return Button(id, ">0<"); }

// The battery row pairs a text field with a gauge canvas, so the same reading has two controls to
// keep in step.
ControlTemplate LeftColumn() {
  return Column({
      Group("Питание",
            {
                Row({Label("Внешнее:"), Value(kSupplyText, 42)}),
                Row({Label("Аккумулятор:"), Value(kBatteryText, 35), Canvas(kBatteryGauge, 56, 11)}),
                Row({Label("Заряд:"), Value(kChargeText, 42)}),
                Button(kBatteryOffButton, "Отключить аккумулятор").Width(132),
            }),
      Group("Время и дата",
            {
                Row({Label("Источник:"), Value(kTimeSourceText, 92)}),
                Row({Label("Время (UTC):"), Value(kTimeText, 84)}),
                Row({Label("Дата:"), Value(kDateText, 84)}),
            }),
      Group("Навигация",
            {
                Row({Label("Режим:"), Value(kFixModeText, 12), Value(kFixAgeText, 43)}),
                Row({Label("Широта:"), Value(kLatitudeText, 84)}),
                Row({Label("Долгота:"), Value(kLongitudeText, 84)}),
                Row({Label("Высота:"), Value(kAltitudeText, 84)}),
                Row({Label("Скорость:"), Value(kSpeedText, 84)}),
                Row({Label("Курс:"), Value(kCourseText, 84)}),
            }),
      Group("Указатели",
            {
                Row({Label("Чтение:"), Value(kReadPosText, 50)}),
                Row({Label("Запись:"), Value(kWritePosText, 50)}),
                Row({Label("Кол-во отчетов:"), Value(kUnreadText, 72), Reset(kDeleteReportsButton)}),
                Button(kReportsButton, "Посмотреть отчеты").Width(132),
            }),
  });
}

// The signal group is nested inside the GSM terminal group. In the statistics, the reset buttons
// for run time, power-ons and SIM changes are created hidden, so their ids exist although the user
// sees only the four lower ones.
ControlTemplate MiddleColumn() {
  return Column({
      Group("Статус GPS приемника",
            {
                Row({Label("Питание:"), Value(kReceiverPowerText, 88)}),
                Row({Label("Конфигурация:"), Value(kReceiverConfigText, 88)}),
                Row({Label("NMEA/UBX/Ошибки:"), Value(kReceiverCountersText, 88)}),
                Row({Label("GPS антенна:"), Value(kAntennaText, 88)}),
            }),
      Group("Статус GSM терминала",
            {
                Row({Label("Модель:"), Value(kGsmModelText, 132)}),
                Row({Label("IMEI:"), Value(kImeiText, 132)}),
                Row({Label("Статус SIM карты:"), Value(kSimStateText, 132)}),
                Row({Label("Регистрация:"), Value(kRegistrationText, 132)}),
                Row({Label("TCP/IP GPRS:"), Value(kTcpText, 132)}),
                Group("Сигнал",
                      {
                          Row({Label("Уровень:"), Value(kSignalLevelText, 72)}),
                          Row({Label("Ошибка GSM (BER):"), Value(kBerText, 72)}),
                      }),
            }),
      Group("Статистика",
            {
                Row({Label("Время работы контроллера:"), Value(kRunTimeText, 84), Reset(kResetRunTimeButton).Hidden()}),
                Row({Label("Включений/сбросов:"), Value(kPowerOnsText, 84), Reset(kResetPowerOnsButton).Hidden()}),
                Row({Label("Установок и удалений SIM карты:"), Value(kSimChangesText, 84),
                     Reset(kResetSimChangesButton).Hidden()}),
                Row({Label("Входящиx/декодированных SMS"), Value(kSmsInText, 84), Reset(kResetSmsInButton)}),
                Row({Label("Исходящиx SMS:"), Value(kSmsOutText, 84), Reset(kResetSmsOutButton)}),
                Row({Label("Вход./исход. GPRS трафик, Kb:"), Value(kGprsTrafficText, 84), Reset(kResetTrafficButton)}),
                Row({Label("Ошибок авторизации:"), Value(kAuthErrorsText, 84), Reset(kResetAuthErrorsButton)}),
            }),
  });
}

ControlTemplate InputsGroup() {
  // Each lamp above its column head.
  std::vector<ControlTemplate> lamps;
  // Lamp ids are counted up from kIn1Lamp, so the five must stay consecutive: i = 4 gives 1047 and
  // the caption IN5.
  for (int i = 0; i < 5; ++i) {
    // The lamps start with the no-data icon, since no input state is known when the dialog is
    // built.
    ControlTemplate lamp = Icon(kIn1Lamp + i, kIconLampNoData);
    // Only the IN1 lamp is disabled, and this is set before the lamp goes into its column.
    if (i == 0) lamp.Disabled();
    lamps.push_back(Column({lamp, Static("IN" + std::to_string(i + 1)).Center()}));
  }
  // The AN captions have ids, unlike the other captions in this group, so they can be addressed at
  // run time.
  return Group("Входы", {
                            Columns(lamps),
                            Row({Label("Счетчик IN1:"), Value(kIn1CounterText, 46), Reset(kResetIn1Button)}),
                            Row({Static(kAn1Label, "AN1 (0-2.5В)"), Bar(kAn1Bar), Value(kAn1Text, 60)}),
                            Row({Static(kAn2Label, "AN2 (0-2.5В)"), Bar(kAn2Bar), Value(kAn2Text, 60)}),
                            Row({Static(kAn3Label, "AN3 (0-2.5В)"), Bar(kAn3Bar), Value(kAn3Text, 60)}),
                            Row({Label("Датчик движения:"), Lamp(kMotionLamp)}),
                            Row({Label("IGN (\"зажигание\"):"), Lamp(kIgnitionLamp)}),
                            Row({Label("Hang Up (голосовой вызов):"), Lamp(kHangUpLamp)}),
                        });
}

// Boxes and labels are gathered in two lists and shown as two rows, so both must be filled in the
// same order for OUT1 to stand under its own box.
ControlTemplate OutputsGroup() {
  std::vector<ControlTemplate> boxes;
  std::vector<ControlTemplate> labels;
  for (int i = 0; i < 5; ++i) {
    // The box ids have gaps, so they come from a table: i = 1 gives 1064, not 1061. The caption is
    // empty because the name is in the row below.
    boxes.push_back(Check(kOutBoxes[i], ""));
    // The label ids, unlike those of the boxes, are consecutive: i = 4 gives 1134 with the caption
    // OUT5.
    labels.push_back(Static(kOut1Label + i, "OUT" + std::to_string(i + 1)).Notify().Center());
  }
  return Group("Выходы", {Row(boxes), Row(labels)});
}

ControlTemplate AudioGroup() {
  std::vector<std::string> melodies;
  // The entries run from "1" to "9" while list positions start at 0, so the melody number is the
  // position plus one.
  for (int i = 1; i <= 9; ++i) melodies.push_back(std::to_string(i));
  return Group("Проверка аудио",
               {
                   Static("Исходящий голосовой вызов").Center(),
                   Row({Edit(kPhoneEdit).Allowed("0123456789+").Width(54), Button(kCallButton, "Позвонить")}),
                   Static("Воспроизвести мелодию").Center(),
                   Row({Combo(kMelodyCombo, melodies).Width(54), Button(kPlayButton, "Воспроизвести")}),
               });
}

ControlTemplate RightColumn() {
  return Column({
      InputsGroup(),
      OutputsGroup(),
      AudioGroup(),
      Group("Общий тест",
            {
                Row({Label("FLASH:"), Value(kFlashText, 51), Label("FRAM:"), Value(kFramText, 18)}),
            }),
  });
}

}  // namespace

const DialogTemplate& OldestDiagnosticsDialog() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing.
  static const DialogTemplate dialog = Dialog(kOldestDiagnosticsDialog, "Диагностика",
                                              {
                                                  Columns({LeftColumn(), MiddleColumn(), RightColumn()}),
                                                  Row({Stretch(), Button(IDOK, "Закрыть").Default().Width(102)}),
                                              })
                                           .Size(508, 330);
  return dialog;
}

}  // namespace resources
