// Dialog 216: the ST "Регистратор" page: recording group, AN rows, counter
// row, eight edge groups with clickable icons, panic button and its notice.
#include <string>
#include <vector>

#include "resources/main_resources.h"
#include "resources/recording_page_parts.h"
#include "resources/st_recording_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace recording_page;

namespace {

// n counts from 0 and the caption from 1, so n = 0 gives "AN1". The same n picks the check box,
// the mode combo and the edit, so the three id tables have to list the inputs in the same order.
ControlTemplate StAnRow(int n) {
  return Row({Check(kAnBox[n], "AN" + std::to_string(n + 1)),
              Combo(kAnModeCombo[n], {st_recording_page::kAnItems[0], st_recording_page::kAnItems[1]}).Width(70),
              Edit(kAnEdit[n]).Number().Width(36)});
}

// n runs from 0 to 7 and indexes four id tables at once: n = 3 gives "IN4" with boxes 1298 and
// 1299 and icons 1053 and 1296. The ids are not evenly spaced, so they must come from the tables,
// not from a base plus n.
ControlTemplate StInputGroup(int n) {
  namespace st = st_recording_page;
  return Group("IN" + std::to_string(n + 1),
               {
                   Row({Check(st::kFallingBox[n], ""), Icon(st::kUpperIcon[n], kIconFallingOn).Notify()}),
                   Row({Check(st::kRisingBox[n], ""), Icon(st::kLowerIcon[n], kIconRisingOn).Notify()}),
               });
}

}  // namespace

const DialogTemplate& StRecordingPageDialog() {
  // The lambda runs at the first call and the static keeps its result, so the returned reference
  // stays valid and later calls build nothing.
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows = RecordingRows(st_recording_page::kEightCountersCaption);
    // The counter row goes after the AN rows.
    ControlTemplate counter = rows.back();
    // counter is a copy, not a reference: removing the last element would leave a reference to it
    // dangling.
    rows.pop_back();
    for (int n = 0; n < 3; ++n) rows.push_back(StAnRow(n));
    rows.push_back(counter);
    rows.push_back(Static("При изменении состояния входов:"));
    std::vector<ControlTemplate> groups;
    for (int n = 0; n < 8; ++n) groups.push_back(StInputGroup(n));
    groups.push_back(Stretch());
    rows.push_back(Row(groups));
    const auto& panic = st_recording_page::kPanicItems;
    return Dialog(kStRecordingPage, "",
                  {
                      Columns({
                          Column({Group("Запись отчетов в память контроллера", rows)}),
                          Column({
                              Group("Тревожная кнопка",
                                    {
                                        Row({Combo(kPanicCombo, {panic[0], panic[1], panic[2], panic[3]}).Width(76),
                                             Stretch()}),
                                        Static(kPanicNotice, kPanicNoticeText).Multiline().Center().Hidden(),
                                    }),
                              Stretch(),
                          }),
                      }),
                      Stretch(),
                  })
        .Style(dialog_style::Child)
        .Size(410, 218);
  }();
  return dialog;
}

}  // namespace resources
