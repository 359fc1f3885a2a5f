// Dialog 157: the sound test.
#include <string>
#include <vector>

#include "resources/sound_test_template.h"
#include "resources/tool_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

namespace {

// "0" .. "last".
std::vector<std::string> NumberItems(int last) {
  std::vector<std::string> items;
  // The bound is inclusive, so last = 9 gives ten items, "0" to "9". Counting from 0 makes an
  // item's index equal to the number it shows, so a selected index can be used as the value
  // directly. A negative last gives an empty list.
  for (int i = 0; i <= last; ++i) items.push_back(std::to_string(i));
  return items;
}

}  // namespace

// Fills the melody combo with ten items and the volume combo with eight while the template is
// built, so neither needs filling when the window opens. This happens on the first call only.
const DialogTemplate& SoundTestDialog() {
  static const DialogTemplate dialog =
      Dialog(kSoundTestDialog, "Тестирование аудио",
             {
                 Group("Мелодия",
                       {
                           Row({Static("Номер мелодии: "), Combo(kSoundMelodyCombo, NumberItems(9)).Width(32),
                                Static("громкость:"), Combo(kSoundVolumeCombo, NumberItems(7)).Width(32), Stretch(),
                                Button(kSoundPlayButton, "Проиграть").Width(70)}),
                       }),
                 Group("Звонок",
                       {
                           Row({Static("Номер телефона для исходящего голосового вызова: "),
                                Edit(kSoundPhoneEdit).Expand(), Button(kSoundCallButton, "Набрать номер").Width(70)}),
                       }),
                 Row({Stretch(), Button(IDOK, "Закрыть").Default()}),
             })
          .Size(412, 106);
  return dialog;
}

}  // namespace resources
