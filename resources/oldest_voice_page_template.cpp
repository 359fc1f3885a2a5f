// Dialog 155: the voice page of the oldest model. Edit 1024 gets its allowed
// characters from the page.
#include <string>
#include <vector>

#include "resources/main_resources.h"
#include "resources/oldest_voice_page_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace oldest_voice_page;

namespace {

// Builds the control tree of dialog 155 on the first call and returns the same object after that.
// Numbered supplies the item texts of the melody and ring combos. It counts from 1, so the item at
// list index i shows the number i + 1, and a count of zero or less gives an empty list.
std::vector<std::string> Numbered(int count, const std::string& suffix) {
  std::vector<std::string> items;
  // The suffix is joined on as it stands: "-го гудка" with a count of 7 runs from "1-го гудка" to
  // "7-го гудка", and an empty suffix leaves the bare numbers "1" to "10" for the melodies.
  for (int i = 1; i <= count; ++i) items.push_back(std::to_string(i) + suffix);
  return items;
}

}  // namespace

// The echo group is nested in the general one, so moving the outer group takes it along. The echo
// mode texts are fixed here with "Запрещен" at index 0; reordering them changes what a selected
// index means. The melody test button has no text, its face is the icon registered under
// kIconMelodyTest.
const DialogTemplate& OldestVoicePageDialog() {
  static const DialogTemplate dialog =
      Dialog(kOldestVoicePageDialog, "",
             {
                 Group("Общие параметры",
                       {
                           Row({Static("Громкость:"), Slider(kSpeakerSlider, 0, 7).Width(120), Stretch()}),
                           Row({Static("Чувствительность микрофона:"), Slider(kMicSlider, 0, 7).Width(120), Stretch()}),
                           Group("Подавление эхо",
                                 {
                                     Row({Static("Ослабление обратного аудио канала:"),
                                          Slider(kEchoSlider, 0, 7).Width(120), Stretch()}),
                                     Static("Режим эхо компенсации в звуковом тракте контроллера:"),
                                     Row({Combo(kEchoModeCombo, {"Запрещен", "Алгоритм 1", "Алгоритм 2", "Алгоритм 3"})
                                              .Width(90),
                                          Stretch()}),
                                 }),
                       }),
                 Group("Исходящие вызовы",
                       {
                           Check(kHangUpCallCheck, "Разрешить исходящий вызов по кнопке \"HANG UP\" на номер:"),
                           Row({Edit(kNumberEdit).Width(110), Button(kCallButton, "Позвонить"), Stretch()}),
                       }),
                 Group("Входящие вызовы",
                       {
                           Row({Check(kMelodyCheck, "Воспроизводить мелодию"),
                                Combo(kMelodyCombo, Numbered(10, "")).Width(40),
                                Button(kMelodyTestButton, "").IconId(kIconMelodyTest), Stretch()}),
                           Row({Check(kAutoAnswerCheck, "Автоматически поднимать трубку после "),
                                Combo(kRingsCombo, Numbered(7, "-го гудка")).Width(70), Stretch()}),
                       }),
                 Stretch(),
             })
          .Style(dialog_style::Child)
          .Size(362, 212);
  return dialog;
}

}  // namespace resources
