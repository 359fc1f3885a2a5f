// CQV3TestCamDlg: the camera page of the diagnostics dialogs (dialog 206).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestCamDlg : public CDiagnosticsPage {
 public:
  CQV3TestCamDlg();
  // Enables the page's reset button; called at each good status.
  void EnableReset() {}
};

}  // namespace qv
