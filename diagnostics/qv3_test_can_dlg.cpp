/*
 * Binds the CAN page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_can_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestCanDlg::CQV3TestCanDlg() : CDiagnosticsPage(resources::diag::kCanPage) {}

}  // namespace qv
