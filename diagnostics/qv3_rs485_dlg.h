// CQV3RS485Dlg: the RS485 page of the diagnostics dialogs (dialog 208).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3RS485Dlg : public CDiagnosticsPage {
 public:
  CQV3RS485Dlg();
};

}  // namespace qv
