// CQVWifiTab_GSM: the "WiFi" tab of the WiFi model (dialog 211): network name
// and key of the two access points, whether each is used, and whether open
// networks may be used.
#pragma once
#include <array>
#include <string>

#include "pages/page_roles.h"
#include "pages/window_thread_page.h"
#include "resources/access_points_page_dialog.h"

namespace qv {

class CQVWifiTab_GSM : public CWindowThreadPage, public ModelOptionsRole {
 public:
  static constexpr int kDialogId = resources::kAccessPointsPage;
  static constexpr const char* kTabTitle = "WiFi";
  explicit CQVWifiTab_GSM(HWND parent = {});

  // Refuses, in this order and keeping what was stored before: SSID 1 above
  // 32 characters, key 1 above 19, SSID 2, key 2; the checks are written only
  // after the four texts.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Kept only.
  void SetModelOptions(int variantFlagA);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  bool SaveText(int field, QVDRV_Profile_t& profile) const;
  void OnUseClicked(int point);
  void ApplyUseRule(int point);

  // The texts the last load showed, SSID 1, key 1, SSID 2, key 2; a save
  // leaves a field alone while its edit still shows that text.
  std::array<std::string, 4> loaded_;
  bool hasLoaded_ = false;
  int variantFlagA_ = 0;
};

}  // namespace qv
