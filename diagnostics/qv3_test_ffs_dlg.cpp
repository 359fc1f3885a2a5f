/*
 * Binds the SD-card dialog to its template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_ffs_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQv3TestFFSDlg::CQv3TestFFSDlg() : CDiagnosticsPage(resources::diag::kSdCardDialog) {}

}  // namespace qv
