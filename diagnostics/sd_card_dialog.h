// CQv3TestFFSDlg: the SD-card dialog of the diagnostics dialogs (dialog
// 205), a pop-up owned by the diagnostics dialog that button 1103 shows and
// Enter, Escape and the close box hide: card state, pictures per folder and
// their transfer, and the deletion of the chosen folders' pictures.
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQv3TestFFSDlg : public CDiagnosticsPage {
 public:
  CQv3TestFFSDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;

 private:
  void OnBnClickedDeletePhotos();
};

}  // namespace qv
