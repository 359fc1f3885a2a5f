// CQV3TestRfidDlg: the RFID reader page of the diagnostics dialogs (dialog 199).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestRfidDlg : public CDiagnosticsPage {
 public:
  CQV3TestRfidDlg();
};

}  // namespace qv
