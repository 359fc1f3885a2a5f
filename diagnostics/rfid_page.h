// CQV3TestRfidDlg: the RFID page of the diagnostics dialogs (dialog 199).
#pragma once
#include "diagnostics/value_fields_page.h"

namespace qv {

class CQV3TestRfidDlg : public CValueFieldsPage {
 public:
  CQV3TestRfidDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
};

}  // namespace qv
