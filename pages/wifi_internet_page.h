// CQVWifiTab3_Internet: the "Интернет" tab of the WiFi model (dialog 212):
// the main and auxiliary dispatch servers (protocol or provider, address,
// port), when the controller switches between them, report batching, the
// fields a report carries and the resulting report sizes.
#pragma once
#include <atomic>
#include <string>
#include <vector>

#include "engine/profile_flags.h"
#include "engine/profile_rpt_fields.h"
#include "pages/page_roles.h"
#include "pages/provider_file.h"
#include "pages/window_thread_page.h"
#include "resources/wifi_internet_page_dialog.h"

namespace qv {

class CQVWifiTab3_Internet : public CWindowThreadPage, public ModelOptionsRole, public InternetPageRole {
 public:
  static constexpr int kDialogId = resources::kWifiInternetPage;
  static constexpr const char* kTabTitle = "Интернет";
  explicit CQVWifiTab3_Internet(HWND parent = {});

  // Refuses, in this order and keeping what was stored before: a port above
  // 65535 (main, then auxiliary), a batch above 63 reports or 15 minutes, a
  // switch count or period outside 1..256, a provider given by host name
  // (main, then auxiliary), which an address control cannot hold.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Reads the provider list of the protocol combos (item 2 + i is provider
  // i); called before the window exists.
  void SetProviderList(SharedProviderList list) override;
  const std::vector<ProviderInfo>& Providers() const { return providers_->entries; }
  // The device type the report sizes are computed for (3 at first).
  void SetDeviceModel(int model) override;
  // Kept only: nothing on the page depends on it.
  void SetConnected(bool connected);
  bool Connected() const { return connected_; }
  // Notice 1154.
  void ShowStopGprsNotice(bool show) override;
  bool An1FromExternalPower() const override;
  // Variant flag a: clears and greys the AN2 and AN3 state boxes, the IN3
  // counter and RFID boxes, and forces both source combos to their second item.
  void SetModelOptions(int variantFlagA);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }

 protected:
  BOOL OnInitDialog() override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  void SelectProtocolOnLoad(int address, uint8_t protocol, uint32_t ip, uint16_t port);
  void OnProtocolChanged(int address);
  void ApplyProtocol(int address);
  void ApplyAuxServerRule();
  void ApplyEconomyRule();
  void OnReportBoxClicked(int id);
  void OnNoReportsOnConnectClicked();
  void ShowNoReportsOnConnectColor();
  void UpdateReportSize();
  QVDRV_RptFields_t ShownReportFields() const;
  // The provider a protocol combo selects, or null.
  const ProviderInfo* SelectedProvider(int address) const;

  SharedProviderList providers_ = NoProviderList();
  int deviceModel_ = 3;
  int variantFlagA_ = 0;
  std::atomic<bool> connected_{false};
};

}  // namespace qv
