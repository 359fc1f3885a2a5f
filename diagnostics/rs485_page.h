// CQV3RS485Dlg: the RS485 page of the diagnostics dialogs (dialog 208): the
// electricity meter and two DEEP SEA panels, green when found.
#pragma once
#include "diagnostics/diagnostics_page.h"

namespace qv {

class CQV3RS485Dlg : public CDiagnosticsPage {
 public:
  CQV3RS485Dlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;
  void ShowNoConnection() override;

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  void Show(const char* meter, const char* panel1, const char* panel2);
};

}  // namespace qv
