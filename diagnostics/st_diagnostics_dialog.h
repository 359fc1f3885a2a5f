// CQVSTTestDlg: the diagnostics dialog of the ST model (dialog 223): the GSM
// dialog's worker, display, actions, pages and SD-card dialog over the ST id
// set (eight outputs, six pages, no odometer, one variant flag).
#pragma once
#include "diagnostics/gsm_diagnostics_dialog.h"

namespace qv {

class CQVSTTestDlg : public CQV3TestDlg {
 public:
  CQVSTTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, platform::HWND parent = {});
};

}  // namespace qv
