// CQV3Tab1_Main: the "Общие" page of the GSM and ST models (dialog 191), with
// the freeze by ignition, the stop filter and the pre-sale preparation. The
// WiFi model's main page is built on it with its own dialog.
#pragma once
#include "common/app_settings.h"
#include "pages/main_page.h"
#include "pages/page_roles.h"
#include "resources/main_pages.h"

namespace qv {

class CQV3Tab1_Main : public CMainPage, public ModelOptionsRole {
 public:
  static constexpr int kDialogId = resources::kGsmMainPage;
  static constexpr const char* kTabTitle = "Общие";

  explicit CQV3Tab1_Main(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Button 1143 and the pre-sale group (1274, 1275, 1038, 1145, 1144).
  void ShowExtendedControls(int show) override;
  // Group 1182 with its radios, on a change only; shown at first.
  void ShowNavSystemChoice(bool show) override;
  // Variant flag a: the battery radios are enabled while it is 0.
  void SetModelOptions(int a);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }

  void OnBnClickedFreezeOnIgnition();
  // Button 1145: another pre-sale profile file into the settings file.
  void OnBnClickedPresaleFile();
  // Button 1144: WM_QV_PRESALE (0, 0).
  void OnBnClickedPresale();

 protected:
  CQV3Tab1_Main(int dialogId, HWND parent);

  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  void EnableIgnitionLevel();

  bool navSystemShown_ = true;
  int variantA_ = 0;
  // Used for PresaleProfilePath only: it loads no profile store.
  CAppSettings settings_{CAppSettings::ProfileStore::None};
};

}  // namespace qv
