#include "diagnostics/rfid_page.h"

#include "diagnostics/hw_view.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

CQV3TestRfidDlg::CQV3TestRfidDlg() : CDiagnosticsPage(kRfidPage) {}

platform::BOOL CQV3TestRfidDlg::OnInitDialog() {
  SetValueFont({kRfidText});
  return platform::TRUE;
}

void CQV3TestRfidDlg::ShowStatus(QVDRV_HwInfo_t hw) { Apply({{kRfidText, ViewOf(hw).rfidText}}); }

void CQV3TestRfidDlg::ShowNoConnection() { Apply({{kRfidText, ""}}); }

void CQV3TestRfidDlg::HideFields(bool hide) {
  static constexpr int kFields[] = {kRfidText};
  ShowControls({kFields}, 1, !hide);
}

}  // namespace qv
