/*
 * Sets up the shared diagnostics frame with the WiFi template; kWithResult selects how it ends,
 * the other arguments pass through.
 */
#include "diagnostics/qv_wifi_test_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CQVWifiTestDlg::CQVWifiTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs,
                               platform::HWND parent)
    : CDiagnosticsFrame(resources::kWifiDiagnosticsDialog, EndStyle::kWithResult, manager, extendedMode, voiceVolume,
                        stopGprs, parent) {}

}  // namespace qv
