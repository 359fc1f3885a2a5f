/*
 * Turns the RS485 flags of a status into three coloured texts. ShowStatus picks a found or missing
 * wording for each device and ShowNoConnection passes empty texts; both go through Show, which
 * derives each colour from the wording itself.
 */
#include "diagnostics/rs485_page.h"

#include <cstring>

#include "diagnostics/hw_view.h"
#include "diagnostics/status_colours.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

namespace {

// The meter and panel wordings differ in their endings, so each text must be compared with the
// "found" constant of its own kind, or a found device turns grey.
constexpr const char* kMeterFound = "подключен";
constexpr const char* kMeterMissing = "не обнаружен";
constexpr const char* kPanelFound = "подключена";
constexpr const char* kPanelMissing = "не обнаружена";

// Green only for the whole "found" text; anything else, the empty text too, grey.
platform::COLORREF ColourOf(const char* text, const char* found) {
  return std::strcmp(text, found) == 0 ? kGreen : kPageGrey;
}

}  // namespace

CQV3RS485Dlg::CQV3RS485Dlg() : CDiagnosticsPage(kRs485Page) {}

platform::BOOL CQV3RS485Dlg::OnInitDialog() {
  SetValueFont({kRs485MeterText, kRs485Panel1Text, kRs485Panel2Text});
  return platform::TRUE;
}

void CQV3RS485Dlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  Show(v.rs485Meter ? kMeterFound : kMeterMissing, v.rs485DeepSea[0] ? kPanelFound : kPanelMissing,
       v.rs485DeepSea[1] ? kPanelFound : kPanelMissing);
}

// Empty texts match neither "found" wording, so the cleared fields are also reset to grey.
void CQV3RS485Dlg::ShowNoConnection() { Show("", "", ""); }

void CQV3RS485Dlg::Show(const char* meter, const char* panel1, const char* panel2) {
  Apply({{kRs485MeterText, meter, ColourOf(meter, kMeterFound)},
         {kRs485Panel1Text, panel1, ColourOf(panel1, kPanelFound)},
         {kRs485Panel2Text, panel2, ColourOf(panel2, kPanelFound)}});
}

}  // namespace qv
