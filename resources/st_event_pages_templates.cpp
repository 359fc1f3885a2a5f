// Dialogs 217, 224 and 225 of the ST model. The pages fill the combos.
#include <vector>

#include "resources/st_event_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds the two event sub-pages and the page whose tab control is meant to hold them. Each
// sub-page is a heading row, one row of controls per event and a closing stretch, with the ids
// taken from the header. All three are child dialogs without a caption, built on first use and
// then reused.
const DialogTemplate& StTimeEventsDialog() {
  static const DialogTemplate dialog = [] {
    // The heading widths 90, 60, 60 and 120 repeat those of the controls in the loop; change both
    // together or the captions no longer stand above their columns.
    std::vector<ControlTemplate> rows = {
        Row({Static("Событие:").Width(90), Static("начало:").Width(60), Static("длительность").Width(60),
             Static("название:").Width(120), Stretch()})};
    for (int r = 0; r < kStEventRows; ++r) {
      rows.push_back(
          Row({Combo(StTimeKindCombo(r)).Width(90), TimePicker(StTimeStartPicker(r)).Right().Width(60),
               TimePicker(StTimeDurationPicker(r)).Right().Width(60), Edit(StTimeNameEdit(r)).Width(120), Stretch()}));
    }
    rows.push_back(Stretch());
    return Dialog(kStTimeEventsPage, "", std::move(rows)).Style(dialog_style::Child).Size(590, 230);
  }();
  return dialog;
}

const DialogTemplate& StParamEventsDialog() {
  static const DialogTemplate dialog = [] {
    // The first heading, 100 wide, covers two controls: the 84-wide combo and the 14-wide "..."
    // button. The other widths match one to one.
    std::vector<ControlTemplate> rows = {
        Row({Static("Параметр").Width(100), Static("Условие").Width(40), Static("Значение").Width(50),
             Static("Гистерезис").Width(56), Static("название:").Width(110), Stretch()})};
    // Running over the id table itself ties the number of rows to the table, with no separate
    // index to keep in step.
    for (const StParamEventRowIds& ids : kStParamEventRowIds) {
      rows.push_back(
          Row({Combo(ids.param).Width(84), Button(ids.button, "...").Width(14), Combo(ids.condition).Width(40),
               Edit(ids.value).Width(50), Edit(ids.hysteresis).Width(56), Edit(ids.name).Width(110), Stretch()}));
    }
    rows.push_back(Stretch());
    return Dialog(kStParamEventsPage, "", std::move(rows)).Style(dialog_style::Child).Size(488, 230);
  }();
  return dialog;
}

const DialogTemplate& StEventsDialog() {
  static const DialogTemplate dialog =
      Dialog(kStEventsPage, "", {Tab(kStEventsTab).Expand()}).Style(dialog_style::Child).Size(440, 230);
  return dialog;
}

}  // namespace resources
