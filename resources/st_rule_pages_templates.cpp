// Dialogs 218 (rule list) and 221 (parameter list) of the ST model. The
// page fills the combos itself.
#include <string>
#include <vector>

#include "resources/st_rule_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

namespace {

constexpr int kShortArgWidth = 40;
constexpr int kLongArgWidth = 56;

// The rows share the page's columns, so each heading stands over its column
// and the combos take the width of the names they list.
ControlTemplate RuleRow(const StRuleRowIds& ids) {
  std::vector<ControlTemplate> row = {Combo(ids.action), Edit(ids.shortArg).Width(kShortArgWidth),
                                      Edit(ids.longArg).Width(kLongArgWidth)};
  for (int k = 0; k < 4; ++k) {
    row.push_back(Combo(ids.events[k]));
    if (k < 3) row.push_back(Static(ids.connectors[k], "ИЛИ").Center().Notify());
  }
  return Row(std::move(row));
}

ControlTemplate ParamBlock(int first) {
  std::vector<ControlTemplate> rows = {Row({Static(""), Static("Параметр"), Static("Аргументы"), Static("Название")})};
  for (int n = first; n < first + 16; ++n) {
    const StParamRowIds& ids = kStParamRowIds[n];
    rows.push_back(Row({Static(std::to_string(n + 1)).Right(), Combo(ids.type), Edit(ids.argument).Width(56),
                        Edit(ids.name).Width(70)}));
  }
  return Column(std::move(rows));
}

}  // namespace

const DialogTemplate& StRuleListDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows = {
        Row({Static("имя"), Static("arg16"), Static("arg32"), Static("событие 1"), Static(""), Static("событие 2"),
             Static(""), Static("событие 3"), Static(""), Static("событие 4")})};
    for (const StRuleRowIds& ids : kStRuleRowIds) rows.push_back(RuleRow(ids));
    return Dialog(kStRuleListPage, "", std::move(rows)).Style(dialog_style::Child).Size(494, 218);
  }();
  return dialog;
}

const DialogTemplate& StParamListDialog() {
  static const DialogTemplate dialog = Dialog(kStParamListPage, "", {Columns({ParamBlock(0), ParamBlock(16)})})
                                           .Style(dialog_style::Child)
                                           .Size(458, 230);
  return dialog;
}

}  // namespace resources
