// Dialog 207: the GSM/GPRS page.
#include "resources/gsm_page_dialog.h"

#include <string>

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace gsm_page;

namespace {

// Builds the controls of one SIM. The index sim picks the id from each two-element array, so only
// 0 and 1 are valid, while the caption adds one: SimGroup(1) is titled "SIM карта 2" and uses APN
// edit 1025 and PIN edit 1028.
ControlTemplate SimGroup(int sim) {
  ControlTemplate pin = Edit(kPinEdit[sim]).Number().Width(60);
  // The edit has a name of its own because this limit is conditional. It must be set before the
  // row below takes its copy of pin; a later change would not reach the dialog.
  if (sim == 0) pin.Limit(8);
  return Group("SIM карта " + std::to_string(sim + 1),
               {
                   Group("Доступ в интернет",
                         {
                             Row({Static("Точка доступа (APN): "), Edit(kApnEdit[sim]).Width(90)}),
                             Row({Static("Логин для доступа в Интернет: "), Edit(kLoginEdit[sim]).Width(90)}),
                             Row({Static("Пароль для доступа в Интернет: "), Edit(kPasswordEdit[sim]).Width(90)}),
                         }),
                   Row({Static("PIN код SIM карты: "), pin, Stretch()}),
                   Row({Static("Строка запроса баланса: "), Edit(kBalanceEdit[sim]).Width(60), Stretch()}),
               });
}

}  // namespace

// The template is built on the first call and the same object is returned afterwards, so the
// reference stays valid and callers share one copy.
const DialogTemplate& GsmPageDialog() {
  static const DialogTemplate dialog =
      Dialog(
          kGsmPageDialog, "",
          {
              Columns({SimGroup(0), SimGroup(1)}),
              Group("Общие параметры GSM",
                    {
                        Row({Static("Длительность GPRS сессии: "), Edit(kSessionEdit).Number().Width(40),
                             Static("минут"), Stretch()}),
                        Static(kNoLinkWarning, "При этом значении контроллер не будет устанавливать свзязь!"),
                        Check(kKeepAliveCheck, "Поддерживать максимально долго при активном TCP/IP соединении"),
                    }),
              Check(kDualSimCheck, "Работа с двумя SIM картами"),
              Row({Static(kSimChoiceCaption, "Выбор SIM карты:"),
                   Combo(kSimChoiceCombo, {"SIM-карта 1", "SIM-карта 2", "Автоматическое переключение"}), Stretch()}),
          })
          .Style(dialog_style::Child);
  return dialog;
}

}  // namespace resources
