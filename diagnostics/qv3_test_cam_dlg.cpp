/*
 * Binds the camera page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_cam_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestCamDlg::CQV3TestCamDlg() : CDiagnosticsPage(resources::diag::kCameraPage) {}

}  // namespace qv
