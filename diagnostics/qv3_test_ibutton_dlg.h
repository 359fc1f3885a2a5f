// CQV3TestIButtonDlg: the iButton page of the diagnostics dialogs (dialog 201).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestIButtonDlg : public CDiagnosticsPage {
 public:
  CQV3TestIButtonDlg();
};

}  // namespace qv
