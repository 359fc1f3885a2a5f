// CQv3TestFFSDlg: the SD-card dialog of the diagnostics dialogs, a hidden pop-up that button 1103 shows (dialog 205).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQv3TestFFSDlg : public CDiagnosticsPage {
 public:
  CQv3TestFFSDlg();
};

}  // namespace qv
