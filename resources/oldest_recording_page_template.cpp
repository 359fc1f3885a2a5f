// Dialog 131: the "Регистратор" page of the oldest model. The zero-speed
// edit and its statics are hidden.
#include "resources/recording_page_parts.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace recording_page;

const DialogTemplate& OldestRecordingPageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows = RecordingRows(kOldestCounterCaption);
    rows.push_back(Row({Static("Нулевая скорость: ").Hidden(), Edit(kZeroSpeedEdit).Number().Hidden().Width(36),
                        Static("км/час").Hidden()}));
    for (int n = 0; n < 3; ++n) rows.push_back(AnRow(n));
    for (ControlTemplate& edge : EdgeRows(5)) rows.push_back(std::move(edge));
    return Dialog(kOldestRecordingPage, "", {Group("Запись отчетов в память контроллера", rows), Stretch()})
        .Style(dialog_style::Child)
        .Size(332, 254);
  }();
  return dialog;
}

}  // namespace resources
