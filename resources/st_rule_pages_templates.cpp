// Dialogs 218 (rule list) and 221 (parameter list) of the ST model. The
// page fills the combos itself.
#include <string>
#include <vector>

#include "resources/st_rule_pages.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

namespace {

constexpr int kActionWidth = 70;
constexpr int kShortArgWidth = 40;
constexpr int kLongArgWidth = 56;
constexpr int kEventWidth = 64;
constexpr int kConnectorWidth = 20;

ControlTemplate RuleRow(const StRuleRowIds& ids) {
  std::vector<ControlTemplate> row = {Combo(ids.action).Width(kActionWidth),
                                      Edit(ids.shortArg).Width(kShortArgWidth),
                                      Edit(ids.longArg).Width(kLongArgWidth)};
  for (int k = 0; k < 4; ++k) {
    row.push_back(Combo(ids.events[k]).Width(kEventWidth));
    if (k < 3) row.push_back(Static(ids.connectors[k], "ИЛИ").Center().Notify().Width(kConnectorWidth));
  }
  row.push_back(Stretch());
  return Row(std::move(row));
}

ControlTemplate ParamBlock(int first) {
  std::vector<ControlTemplate> rows = {Row({Static("Параметр").Width(76), Static("Аргументы").Width(56),
                                            Static("Название").Width(70), Stretch()})};
  for (int n = first; n < first + 16; ++n) {
    const StParamRowIds& ids = kStParamRowIds[n];
    rows.push_back(Row({Static(std::to_string(n + 1)).Right().Width(12), Combo(ids.type).Width(62),
                        Edit(ids.argument).Width(56), Edit(ids.name).Width(70), Stretch()}));
  }
  rows.push_back(Stretch());
  return Column(std::move(rows));
}

}  // namespace

const DialogTemplate& StRuleListDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows = {
        Row({Static("имя").Width(kActionWidth), Static("arg16").Width(kShortArgWidth),
             Static("arg32").Width(kLongArgWidth), Static("событие 1").Width(kEventWidth + kConnectorWidth),
             Static("событие 2").Width(kEventWidth + kConnectorWidth),
             Static("событие 3").Width(kEventWidth + kConnectorWidth), Static("событие 4").Width(kEventWidth),
             Stretch()})};
    for (const StRuleRowIds& ids : kStRuleRowIds) rows.push_back(RuleRow(ids));
    rows.push_back(Stretch());
    return Dialog(kStRuleListPage, "", std::move(rows)).Style(dialog_style::Child).Size(494, 218);
  }();
  return dialog;
}

const DialogTemplate& StParamListDialog() {
  static const DialogTemplate dialog =
      Dialog(kStParamListPage, "", {Columns({ParamBlock(0), ParamBlock(16)})})
          .Style(dialog_style::Child)
          .Size(458, 230);
  return dialog;
}

}  // namespace resources
