// CQV3TestRfidDlg: the RFID page of the diagnostics dialogs (dialog 199).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestRfidDlg : public CDiagnosticsPage {
 public:
  CQV3TestRfidDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;
  void HideFields(bool hide) override;

 protected:
  platform::BOOL OnInitDialog() override;
};

}  // namespace qv
