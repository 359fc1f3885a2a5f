// Dialog 226: the ST phones page, eight rows 13 units apart.
#include <vector>

#include "resources/st_pages_dialogs.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;
using namespace st_phones_page;

// Builds the phones page: a heading row, then eight rows with a fixed "+", a phone field and a
// name field. The empty 8-wide heading matches the width of the "+" and keeps the captions above
// their fields.
const DialogTemplate& StPhonesPageDialog() {
  static const DialogTemplate dialog = [] {
    std::vector<ControlTemplate> rows;
    rows.push_back(Row({Static("").Width(8), Static("телефон").Width(120), Static("название:"), Stretch()}));
    for (int n = 0; n < 8; ++n)
      rows.push_back(
          Row({Static("+").Width(8), Edit(kPhoneEdit[n]).Width(120), Edit(kNameEdit[n]).Width(170), Stretch()}));
    return Dialog(kStPhonesPageDialog, "", rows).Style(dialog_style::Child).Size(320, 122);
  }();
  return dialog;
}

}  // namespace resources
