// Dialog 194: the peripherals page. The page fills the three fuel-sensor
// combos itself.
#include "resources/peripherals_page_dialog.h"

#include <string>
#include <vector>

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace peripherals_page;

namespace {

// Builds the peripherals page: reader and 1-Wire groups beside the cameras and fuel sensors, with
// the electricity meter and the DSE panel after them. CameraGroup makes one camera's group from
// its entry in kCamera, and PeripheralsPageDialog calls it for both cameras while it builds its
// static template. kPollPeriods fills the period combos of both the meter and the DSE panel, so a
// change to it alters both lists; index 0 is "Запрещен" and 1 to 7 run from 5 seconds to 20
// minutes.
const std::vector<std::string> kPollPeriods = {" Запрещен", " 5 секунд", " 30 секунд", " 2 минуты",
                                               " 5 минут",  " 10 минут", " 15 минут",  " 20 минут"};

// n is 0 or 1, an index into kCamera, while the title counts from 1. CameraGroup(1) gives "Камера
// 2" with box 1295, resolution combo 1225, period edit 1043 and input checks 1184 to 1186. The two
// cameras' ids are not a fixed distance apart (1176 and 1184 for IN1, 1179 and 1181 for the server
// check), so read them from the table. Three digits limit the period to 999 minutes.
ControlTemplate CameraGroup(int n) {
  const Camera& c = kCamera[n];
  return Group(
      c.group, "Камера " + std::to_string(n + 1),
      {
          Row({Static(c.resolutionCaption, "Разрешение:"), Combo(c.resolution, {" 320x240", " 640x480"}), Stretch()}),
          Row({Static(c.periodCaption, "Периодичность съемки:"), Edit(c.period).Number().Limit(3).Width(24),
               Static(c.periodUnit, "мин"), Stretch()}),
          Row({Static(c.inputsCaption, "Снимок по входу:"), Check(c.onInput[0], "IN1"), Check(c.onInput[1], "IN2"),
               Check(c.onInput[2], "IN3"), Stretch()}),
          Check(c.toServer, "Передавать изображение на сервер"),
      });
}

}  // namespace

// GroupStart on the first reader radio opens the group that the other two join. The key edits stop
// at 8 characters, which matches the 4 bytes named in the text at two hexadecimal digits a byte.
// The multiline texts have a fixed width and height, so a longer wording needs a larger height.
// Panel 1 is marked Manual() and panel 2 is not, in line with the rule that a click leaves panel 1
// ticked; the tick itself is not set here.
const DialogTemplate& PeripheralsPageDialog() {
  // Built on the first call only, so the controls' starting state is the same for each use of the
  // template.
  static const DialogTemplate dialog =
      Dialog(
          kPeripheralsPageDialog, "",
          {
              Columns({
                  Column({
                      Group("Режимы работы считывателя RFID",
                            {
                                Radio(kRs232Radio, "Считыватель RS232").GroupStart(),
                                Radio(kLls3Radio, "Считыватель с эмуляцией LLS3 (RS485)"),
                                Radio(kOneWireRadio, "Считыватель 1-Wire"),
                                Check(kCardSoundCheck, "Разрешить звуковую сигнализацию при обнаружении карты"),
                                Check(kCardLightCheck, "Разрешить световую индикацию при обнаружении карты"),
                            }),
                      Group(
                          "Датчики 1-Wire",
                          {
                              Static(
                                  "Контроллер считывает температуру с датчиков температуры (до 8 штук) и обнаруживает "
                                  "ключи iButton (до 4 штук). 2 ключа iButton могут быть заранее определены для "
                                  "последующей передачи в отчетах признаками есть/нет.")
                                  .Multiline()
                                  .Width(200)
                                  .Height(60),
                              Check(kSensorPollCheck, "Разрешить опрос датчиков"),
                              Row({Static("Серийный номер ключа 1:"), Edit(kKey1Edit).Limit(8).Width(60)}),
                              Row({Static("Серийный номер ключа 2:"), Edit(kKey2Edit).Limit(8).Width(60)}),
                              Static("При обнаружении ключа, не определенного в профиле, его код передается в отчете в "
                                     "виде первых 8-ми значащих чисел серийного номера (4 байта)")
                                  .Multiline()
                                  .Width(200)
                                  .Height(42),
                          }),
                  }),
                  Column({
                      CameraGroup(0),
                      CameraGroup(1),
                      Group("ДУЖ",
                            {
                                Row({Static("ДУЖ 1:"), Combo(kFuelCombo[0])}),
                                Row({Static("ДУЖ 2:"), Combo(kFuelCombo[1])}),
                                Row({Static("ДУЖ 3:"), Combo(kFuelCombo[2])}),
                            }),
                  }),
              }),
              Columns({
                  Group("Счетчик электроэнергии",
                        {
                            Row({Static("Период опроса:"), Combo(kMeterPeriodCombo, kPollPeriods)}),
                            Row({Static("Тип счетчика:"),
                                 Combo(kMeterTypeCombo, {" СЕ303 (Энергомера)", " Меркурий 230 (Инкотекс)"})}),
                        }),
                  Group("Панель DSE 7510",
                        {
                            Row({Static("Период опроса:"), Combo(kDsePeriodCombo, kPollPeriods)}),
                            Check(kDsePanel1Check, "Панель №1 (адрес 10)").Manual(),
                            Check(kDsePanel2Check, "Панель №2 (адрес 20)"),
                        }),
              }),
          })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
