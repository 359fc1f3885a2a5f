// CQV3TestCanDlg: the CAN page of the diagnostics dialogs (dialog 198).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestCanDlg : public CDiagnosticsPage {
 public:
  CQV3TestCanDlg();
};

}  // namespace qv
