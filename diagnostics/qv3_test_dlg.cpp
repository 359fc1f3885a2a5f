/*
 * Sets up the shared diagnostics frame with the GSM template; kWithResult selects how it ends, the
 * other arguments pass through.
 */
#include "diagnostics/qv3_test_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CQV3TestDlg::CQV3TestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs,
                         platform::HWND parent)
    : CDiagnosticsFrame(resources::kGsmDiagnosticsDialog, EndStyle::kWithResult, manager, extendedMode, voiceVolume,
                        stopGprs, parent) {}

}  // namespace qv
