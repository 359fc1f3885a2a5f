// CQV3TestTemperatureDlg: the 1-Wire temperature page of the diagnostics
// dialogs (dialog 200): eight sensors, "-" for a missing one.
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3TestTemperatureDlg : public CDiagnosticsPage {
 public:
  CQV3TestTemperatureDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;
  void HideFields(bool hide) override;

 protected:
  platform::BOOL OnInitDialog() override;
};

}  // namespace qv
