// CQVWifiTestDlg: the diagnostics dialog of the WiFi model (dialog 213): the
// GSM dialog's worker, display, actions, pages and SD-card dialog over the
// WiFi id set, with the group "Статус WiFi" and the table of up to eight
// networks in place of the GSM/GPRS terminal. It ends on WM_QV_END_DIALOG
// with wParam as the result.
#pragma once
#include "diagnostics/gsm_diagnostics_dialog.h"

namespace qv {

class CQVWifiTestDlg : public CQV3TestDlg {
 public:
  CQVWifiTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});

 protected:
  platform::BOOL OnInitDialog() override;
  void ShowTerminal(const HwView& v) override;

 private:
  // Button 1119: the MAC address as shown to the clipboard.
  void OnBnClickedCopyMac();
};

}  // namespace qv
