/*
 * Binds the LBS page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_lbs_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestLbsDlg::CQV3TestLbsDlg() : CDiagnosticsPage(resources::diag::kLbsPage) {}

}  // namespace qv
