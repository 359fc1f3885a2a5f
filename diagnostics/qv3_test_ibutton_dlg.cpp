/*
 * Binds the iButton page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_ibutton_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestIButtonDlg::CQV3TestIButtonDlg() : CDiagnosticsPage(resources::diag::kIButtonPage) {}

}  // namespace qv
