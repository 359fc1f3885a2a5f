// CGMapDlg: the map window of the report viewer (dialog 202), created
// modeless and hidden by its owner. It takes the points of WM_QV_POINTS
// (wParam 0 or 1: lParam a QVDRV_Point_t copied at once, 1 the flagged one;
// 2 clears) and the display information; Close and Esc only hide it.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/dialog.h"

namespace qv {

class CGMapDlg : public platform::CDialog {
 public:
  explicit CGMapDlg(platform::HWND parent = {});

  void SetDisplayInfo(uint32_t controllerId, int32_t timeBiasMinutes);
  uint32_t ControllerId() const { return controllerId_; }
  int32_t TimeBias() const { return timeBias_; }
  // The points taken since the last clearing, and the flagged ones among them.
  int PointsTaken() const { return points_; }
  int FlaggedTaken() const { return flagged_; }

 protected:
  void OnOK() override;
  void OnCancel() override;

 private:
  platform::LRESULT OnShowPoints(platform::WPARAM wParam, platform::LPARAM lParam);

  std::atomic<uint32_t> controllerId_{0};
  std::atomic<int32_t> timeBias_{0};
  std::atomic<int> points_{0};
  std::atomic<int> flagged_{0};
};

}  // namespace qv
