// CQV3TestCanDlg: the CAN page of the diagnostics dialogs (dialog 198). The
// values are grey while the controller says its CAN data are not valid.
#pragma once
#include <atomic>

#include "diagnostics/value_fields_page.h"

namespace qv {

class CQV3TestCanDlg : public CValueFieldsPage {
 public:
  CQV3TestCanDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;

 private:
  std::atomic<bool> canStale{false};  // bit 0 of canFlags in the last record shown
};

}  // namespace qv
