// The contract between a newer model's diagnostics dialog and its peripheral
// pages and SD-card dialog: the dialog feeds every page the controller's
// state after each good status, empties them when the controller is gone,
// and hides or shows their fields by the first hardware-variant flag.
// Pages never exchange; they answer only with WM_QV_CLEAR_STAT.
#pragma once
#include "engine/hwinfo.h"
#include "platform/dialog.h"

namespace qv {

class CDiagnosticsPage : public platform::CDialog {
 public:
  explicit CDiagnosticsPage(int dialogId);

  // Fill the fields from a copy of the controller's state.
  virtual void ShowStatus(QVDRV_HwInfo_t hw) { (void)hw; }
  // Empty the fields.
  virtual void ShowNoConnection() {}
  // Hide (true) or show (false) the fields.
  virtual void HideFields(bool hide) { (void)hide; }
};

}  // namespace qv
