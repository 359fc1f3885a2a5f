// CQV3Tab3_Internet: the "Интернет" tab of the GSM and ST models (dialog
// 189): the main and auxiliary servers with their provider choice, when the
// controller switches between them, report transfer and the report
// composition with both report sizes.
#pragma once
#include <string>
#include <vector>

#include "engine/profile_rpt_fields.h"
#include "pages/page_roles.h"
#include "pages/provider_file.h"
#include "pages/shown_texts.h"
#include "pages/window_thread_page.h"
#include "resources/internet_page_dialog.h"

namespace qv {

class CQV3Tab3_Internet : public CWindowThreadPage, public ModelOptionsRole, public InternetPageRole {
 public:
  static constexpr int kDialogId = resources::kInternetPageDialog;
  static constexpr const char* kTabTitle = "Интернет";
  explicit CQV3Tab3_Internet(HWND parent = {});

  // False, nothing written, while a chosen provider's port does not fit 16
  // bits or the auxiliary provider's address is no dotted IPv4; false after
  // both ports and ReportsOnConnect when the server text is refused.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Reads the provider list; before the window exists.
  void SetProviderList(SharedProviderList list) override;
  const std::vector<ProviderInfo>& Providers() const { return providers_->entries; }

  void SetDeviceModel(int deviceType) override;
  void SetModelOptions(int variantFlagA, int variantFlagB) override;
  void ShowStopGprsNotice(bool show) override;
  bool An1FromExternalPower() const override;
  void SetCarried(const QVDRV_CarriedBits_t* carried) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  bool SaveOnWindowThread(QVDRV_Profile_t& profile);
  void SelectMainProvider(const QVDRV_Profile_t& profile);
  void SelectAuxProvider(const QVDRV_Profile_t& profile);
  void OnMainKindChanged();
  void OnAuxKindChanged();
  // The address and port edits open while the choice is free; true then.
  bool EnableServerEdits(int comboId, int addressId, int portId);
  void ApplyServerKind(int comboId, int addressId, int portId);
  void OnToggledBox(int id);
  void OnSizeBoxClicked();
  void UpdateReportSizes();
  QVDRV_RptFields_t RptFieldsOfBoxes(QVDRV_RptFields_t rpt) const;
  bool ChosenProvidersFit() const;
  // The change notification, then box 1172 repainted.
  void Changed();
  void PaintReportsOnConnect();

  SharedProviderList providers_ = NoProviderList();
  ShownTexts shown_;  // the server text as loaded
  int variantFlagA_ = 0;
  int variantFlagB_ = 0;
  int deviceType_ = 3;
  int paintedRed_ = -1;  // the colour box 1172 was last given (window thread)
};

}  // namespace qv
