// Dialog 187: the voice page. The echo-mode combo starts disabled (extended
// mode off); edit 1024 gets its allowed characters from the page.
#include "resources/voice_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace voice_page;

// Control ids are unique within one dialog, not across dialogs: 1024, 1101 and 1130 also name
// controls of the diagnostics dialogs, so a lookup has to start from this page's own window.
const DialogTemplate& VoicePageDialog() {
  // The three sliders run from 0 to 7, which is eight positions. In the echo-mode combo "Запрещен"
  // is index 0 and the algorithms are 1 to 3, so reordering the items would change what a
  // selection index means.
  static const DialogTemplate dialog =
      Dialog(kVoicePageDialog, "",
             {
                 Row({Static("Громкость динамика:"), Slider(kSpeakerSlider, 0, 7).Width(120)}),
                 Row({Static("Чувствительность микрофона:"), Slider(kMicSlider, 0, 7).Width(120)}),
                 Group("Подавление эхо",
                       {
                           Row({Static("Ослабление обратного аудио канала:"), Slider(kEchoSlider, 0, 7).Width(120)}),
                           Static("Режим эхо компенсации в звуковом тракте контроллера:"),
                           Row({Combo(kEchoModeCombo, {"Запрещен", "Алгоритм 1", "Алгоритм 2", "Алгоритм 3"})
                                    .Width(90)
                                    .Disabled(),
                                Stretch()}),
                       }),
                 Group("Исходящие вызовы",
                       {
                           Check(kCallOnInputCheck, "Разрешить исходящий вызов по сигналу IN3 на номер:"),
                           Row({Edit(kNumberEdit).Width(110), Button(kCallButton, "Позвонить"), Stretch()}),
                       }),
                 Group("Входящие вызовы",
                       {
                           Check(kAutoAnswerCheck, "Автоматически поднимать трубку при входящх вызовах"),
                       }),
             })
          .Style(dialog_style::Child);
  // Callers share the one static template, which lives to the end of the program.
  return dialog;
}

}  // namespace resources
