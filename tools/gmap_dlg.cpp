/*
 * Counts the points sent to the map window without keeping them, and holds the display
 * information. These values are atomics, so other threads can read them.
 */
#include "tools/gmap_dlg.h"

#include "engine/point.h"
#include "platform/controls.h"
#include "platform/user_messages.h"
#include "resources/map_dialog.h"

namespace qv {

using namespace platform;

CGMapDlg::CGMapDlg(HWND parent) : CDialog(resources::MapDialog(), parent) {
  OnMessage(WM_QV_POINTS, &CGMapDlg::OnShowPoints);
}

void CGMapDlg::SetDisplayInfo(uint32_t controllerId, int32_t timeBiasMinutes) {
  controllerId_ = controllerId;
  timeBias_ = timeBiasMinutes;
}

// Hiding instead of ending keeps the window and its counts for the next showing.
void CGMapDlg::OnOK() { ShowWindow(GetSafeHwnd(), SW_HIDE); }
void CGMapDlg::OnCancel() { ShowWindow(GetSafeHwnd(), SW_HIDE); }

LRESULT CGMapDlg::OnShowPoints(WPARAM wParam, LPARAM lParam) {
  if (wParam == 2) {
    points_ = 0;
    flagged_ = 0;
  } else if ((wParam == 0 || wParam == 1) && lParam) {
    const QVDRV_Point_t point = *reinterpret_cast<const QVDRV_Point_t*>(lParam);
    (void)point;
    ++points_;
    if (wParam == 1) ++flagged_;
  }
  return 0;
}

}  // namespace qv
