// CQV3TestTemperatureDlg: the 1-Wire temperature page of the diagnostics
// dialogs (dialog 200): eight sensors, "-" for a missing one.
#pragma once
#include "diagnostics/value_fields_page.h"

namespace qv {

class CQV3TestTemperatureDlg : public CValueFieldsPage {
 public:
  CQV3TestTemperatureDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
};

}  // namespace qv
