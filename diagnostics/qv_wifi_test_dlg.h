// CQVWifiTestDlg: the diagnostics dialog of the WiFi model (dialog 213). It
// ends on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include <cstdint>

#include "diagnostics/diagnostics_frame.h"

namespace qv {

class CQVWifiTestDlg : public CDiagnosticsFrame {
 public:
  CQVWifiTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});

  // Read after DoModal: set when the user switched the navigation receiver to
  // direct access, so that the configuration program ends.
  int32_t exitRequested = 0;
};

}  // namespace qv
