/*
 * Shows four keys, with the text and colour of each cell taken from the same state byte.
 * ShowStatus stores the states, builds one Field per key and passes them to Apply together.
 */
#include "diagnostics/ibutton_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "diagnostics/status_colours.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

namespace {

platform::COLORREF StateColour(uint8_t state) {
  switch (state) {
    case 2: return kBlack;
    case 3: return kGreen;
    default: return kPageGrey;
  }
}

}  // namespace

CQV3TestIButtonDlg::CQV3TestIButtonDlg() : CValueFieldsPage(kIButtonPage, kIButtonValues) {}

void CQV3TestIButtonDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  for (size_t i = 0; i < 4; ++i) iButtonStates[i] = v.iButtonStates[i];
  std::vector<Field> fields;
  for (size_t i = 0; i < 4; ++i) {
    const uint8_t state = iButtonStates[i];
    // State 0 shows dashes whatever the key holds. State 1 shows the key, but still in grey;
    // 0x1A2B is padded to "00001A2B".
    fields.push_back({kIButtonValues[i],
                      state != 0 ? FormatStdString("%08X", unsigned(v.iButtonKeys[i])) : std::string("---"),
                      StateColour(state)});
  }
  Apply(fields);
}

}  // namespace qv
