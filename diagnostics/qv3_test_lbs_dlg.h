// CQV3TestLbsDlg: the LBS page of the diagnostics dialogs; its window is enabled at each good status (dialog 231).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestLbsDlg : public CDiagnosticsPage {
 public:
  CQV3TestLbsDlg();
};

}  // namespace qv
