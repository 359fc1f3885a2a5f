// Dialog 222: the ST outputs page. The page fills the eight combos itself;
// they take the width of their longest item.
#include <string>
#include <vector>

#include "resources/st_pages_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace st_outputs_page;

const DialogTemplate& StOutputsPageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    for (int n = 0; n < 8; ++n)
      rows.push_back(Row({Static("OUT" + std::to_string(n + 1) + ":"), Combo(kModeCombo[n])}));
    return Dialog(kStOutputsPageDialog, "", {Group("Режим работы выходов", rows)})
        .Style(dialog_style::Child)
        .Size(188, 152);
  }();
  return dialog;
}

}  // namespace resources
