// CQV3TestCamDlg: the camera page of the diagnostics dialogs (dialog 206):
// pictures per folder, the last picture, both cameras, and the reset of the
// chosen folders' statistics, which goes to the diagnostics dialog.
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestCamDlg : public CDiagnosticsPage {
 public:
  CQV3TestCamDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;
  // Enables the page's reset button; called at each good status.
  void EnableReset();

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void OnBnClickedReset();
};

}  // namespace qv
