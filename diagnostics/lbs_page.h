// CQV3TestLbsDlg: the LBS page of the GSM diagnostics dialog (dialog 231):
// the serving cell; its window is enabled at each good status.
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestLbsDlg : public CDiagnosticsPage {
 public:
  CQV3TestLbsDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;
};

}  // namespace qv
