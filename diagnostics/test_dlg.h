// CTestDlg: the diagnostics dialog of the oldest model (dialog 150). It ends
// on WM_QV_END_DIALOG after 50 ms with IDOK.
#pragma once
#include <string>

#include "diagnostics/diagnostics_frame.h"

namespace qv {

class CTestDlg : public CDiagnosticsFrame {
 public:
  CTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});

  std::string phoneNumber;  // set before DoModal (the last phone), read after
};

}  // namespace qv
