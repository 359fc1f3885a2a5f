/*
 * Sets up the shared diagnostics frame with the oldest template and kOkAfterPause, where the GSM
 * and WiFi dialogs pass kWithResult.
 */
#include "diagnostics/test_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CTestDlg::CTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent)
    : CDiagnosticsFrame(resources::kOldestDiagnosticsDialog, EndStyle::kOkAfterPause, manager, extendedMode,
                        voiceVolume, stopGprs, parent) {}

}  // namespace qv
