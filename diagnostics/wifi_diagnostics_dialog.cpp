/*
 * Shows a controller's WiFi state in the dialog and copies its MAC address. ShowTerminal queues
 * every text and padlock change in batch_ from one hardware view. The copy handler reads the MAC
 * back from its control, so the clipboard gets what is displayed at that moment.
 */
#include "diagnostics/wifi_diagnostics_dialog.h"

#include "common/clipboard_copy.h"
#include "common/format_std_string.h"
#include "common/mac_address.h"
#include "diagnostics/hw_view.h"
#include "platform/controls.h"
#include "resources/diagnostics_ids.h"
#include "resources/tool_dialogs.h"

namespace qv {

using namespace platform;
using namespace resources::diag;

namespace {

// The name, level, MAC and padlock id arrays are all indexed up to this count.
constexpr int kNetworkRows = 8;

}  // namespace

CQVWifiTestDlg::CQVWifiTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs, HWND parent)
    : CQV3TestDlg(resources::kWifiDiagnosticsDialog, WifiIdSet(), manager, extendedMode, voiceVolume, stopGprs,
                  parent) {
  OnClicked(kCopyMacButton, &CQVWifiTestDlg::OnBnClickedCopyMac);
}

BOOL CQVWifiTestDlg::OnInitDialog() {
  // The padlocks start disabled in the template; enabled, a shown one is not greyed.
  for (int lock : kNetworkLocks) platform::EnableWindow(GetDlgItem(lock), true);
  return CQV3TestDlg::OnInitDialog();
}

void CQVWifiTestDlg::ShowTerminal(const HwView& v) {
  DisplayBatch& batch = batch_;
  batch.Text(kWifiModuleText, v.gsmModelText);
  batch.Text(kWifiMacText, FormatMacAddress(v.wifiMac));
  batch.Text(kWifiRegText, v.wifiRegText);
  batch.Text(kWifiTcpText, v.wifiTcpText);
  batch.Text(kWifiSignalText, v.wifiSignalText);
  // Every row is written on each call, so networks of an earlier view vanish: with apCount 3, rows
  // 3 to 7 are blanked.
  for (int row = 0; row < kNetworkRows; ++row) {
    const bool listed = row < v.apCount;
    batch.Text(kNetworkNames[row], listed ? v.apNames[row] : std::string());
    // The sign is added here: a stored level of 67 shows as -67.
    batch.Text(kNetworkLevels[row], listed ? FormatStdString("-%i", v.apLevels[row]) : std::string());
    batch.Text(kNetworkMacs[row], listed ? FormatMacAddress(v.apMacs[row]) : std::string());
    batch.Show(kNetworkLocks[row], listed && v.apSecured[row] != 0);
  }
}

void CQVWifiTestDlg::OnBnClickedCopyMac() { CopyTextToClipboard(GetSafeHwnd(), GetDlgItemText(kWifiMacText)); }

}  // namespace qv
