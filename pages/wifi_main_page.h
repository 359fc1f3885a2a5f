// CQVWifiTab1_Main: the "Общие" tab of the WiFi model (dialog 214): the GSM
// main page with the controller's MAC address and its copy button.
#pragma once
#include <string>

#include "pages/gsm_main_page.h"
#include "resources/main_pages.h"

namespace qv {

class CQVWifiTab1_Main : public CQV3Tab1_Main {
 public:
  static constexpr int kDialogId = resources::kWifiMainPage;
  static constexpr const char* kTabTitle = "Общие";

  explicit CQVWifiTab1_Main(HWND parent = {});

  // Buttons 1042, 1143 and 1119.
  void EnableLinkControls(bool enable) override;
  // Edit 1027 shows text unless it shows it already.
  void SetMacAddress(const std::string& text) override;

  // Button 1119: the MAC text to the clipboard.
  void OnBnClickedCopyMac();
};

}  // namespace qv
