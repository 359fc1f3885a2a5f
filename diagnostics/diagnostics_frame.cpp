/*
 * Carries the settings shared by the diagnostics dialogs, announces the opened window to the main
 * dialog and follows its changes of the extended mode.
 */
#include "diagnostics/diagnostics_frame.h"

#include "platform/messages.h"
#include "platform/user_messages.h"

namespace qv {

using namespace platform;

namespace {

constexpr WPARAM kRegisterSlot = 0;

}  // namespace

CDiagnosticsFrame::CDiagnosticsFrame(int dialogId, EndStyle endStyle, QVDRVManager* manager, bool extendedMode,
                                     int voiceVolume, bool stopGprs, HWND parent)
    : CSelfEndingDialog(dialogId, endStyle, parent),
      manager_(manager),
      voiceVolume_(voiceVolume),
      stopGprs_(stopGprs),
      extendedMode_(extendedMode) {
  // Registered here, so that a derived dialog only overrides ExtendedModeChanged.
  OnMessage(WM_QV_EXTENDED_MODE, &CDiagnosticsFrame::OnExtendedMode);
}

BOOL CDiagnosticsFrame::OnInitDialog() {
  CDialog::OnInitDialog();
  // With no valid notify window the dialog still opens, only unannounced.
  if (IsWindow(NotifyWnd)) SendMessage(NotifyWnd, WM_QV_REGISTER_CHILD, kRegisterSlot, HwndToLParam(GetSafeHwnd()));
  return TRUE;
}

LRESULT CDiagnosticsFrame::OnExtendedMode(WPARAM wParam, LPARAM) {
  // Stored before the hook runs, so ExtendedMode() already gives the new value inside it.
  extendedMode_ = wParam != 0;
  ExtendedModeChanged(extendedMode_);
  return 0;
}

}  // namespace qv
