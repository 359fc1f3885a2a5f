// CQV3TestTemperatureDlg: the 1-Wire temperature page of the diagnostics dialogs (dialog 200).
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestTemperatureDlg : public CDiagnosticsPage {
 public:
  CQV3TestTemperatureDlg();
};

}  // namespace qv
