/*
 * Shows the four cell values of a record as decimal numbers, or blanks them when the connection is
 * lost. Both paths name the cells through kLbsValues and end in a single Apply call.
 */
#include "diagnostics/lbs_page.h"

#include "common/format_std_string.h"
#include "diagnostics/hw_view.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

CQV3TestLbsDlg::CQV3TestLbsDlg() : CDiagnosticsPage(kLbsPage) {}

void CQV3TestLbsDlg::ShowStatus(QVDRV_HwInfo_t hw) {
  const HwView v = ViewOf(hw);
  Apply({{kLbsValues[0], FormatStdString("%i", int(v.lbsMcc))},
         {kLbsValues[1], FormatStdString("%i", int(v.lbsMnc))},
         {kLbsValues[2], FormatStdString("%i", int(v.lbsLac))},
         {kLbsValues[3], FormatStdString("%i", int(v.lbsCid))}});
}

void CQV3TestLbsDlg::ShowNoConnection() {
  std::vector<Field> fields;
  for (int id : kLbsValues) fields.push_back({id, ""});
  Apply(fields);
}

}  // namespace qv
