/*
 * Binds the RFID page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_rfid_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestRfidDlg::CQV3TestRfidDlg() : CDiagnosticsPage(resources::diag::kRfidPage) {}

}  // namespace qv
