// What every diagnostics dialog shares: the connection manager and the main
// dialog's settings handed in at creation, the fields the main dialog sets
// before DoModal, the registration with the notify window on opening and
// the extended mode that the main dialog switches while the dialog is open.
#pragma once
#include <atomic>
#include <cstdint>

#include "common/time_of_day.h"
#include "link/self_ending_dialog.h"

namespace qv {

class QVDRVManager;

class CDiagnosticsFrame : public CSelfEndingDialog {
 public:
  platform::HWND NotifyWnd{};  // set before DoModal: the main dialog
  int32_t TimeParam = 2;       // set before DoModal: time-display mode
  TimeOfDay TimeBias;          // set before DoModal: custom offset

  // As last set by the constructor or WM_QV_EXTENDED_MODE.
  bool ExtendedMode() const { return extendedMode_; }

 protected:
  CDiagnosticsFrame(int dialogId, EndStyle endStyle, QVDRVManager* manager, bool extendedMode, int voiceVolume,
                    bool stopGprs, platform::HWND parent);

  platform::BOOL OnInitDialog() override;
  // After WM_QV_EXTENDED_MODE has stored the new mode (window thread).
  virtual void ExtendedModeChanged(bool on) { (void)on; }

  QVDRVManager* manager_;
  int voiceVolume_;  // the voice page's volume at creation
  bool stopGprs_;    // the StopGPRSmode setting

 private:
  platform::LRESULT OnExtendedMode(platform::WPARAM wParam, platform::LPARAM lParam);
  std::atomic<bool> extendedMode_;
};

}  // namespace qv
