// CQV3Tab6_InConfig: the "Настройка входов" tab of the GSM and WiFi models
// (dialog 186): how IN1..IN3 are read, the alarm mode and the averaging of
// AN1..AN3. A change of an input's detected state is announced to the main
// dialog with WM_QV_INPUT_MODE (row, item).
#pragma once
#include "pages/page_roles.h"
#include "pages/variant_page.h"
#include "resources/inputs_page_dialog.h"

namespace qv {

class CQV3Tab6_InConfig : public CVariantPage, public InputNoticesRole {
 public:
  static constexpr int kDialogId = resources::kInputsPageDialog;
  static constexpr const char* kTabTitle = "Настройка входов";
  explicit CQV3Tab6_InConfig(HWND parent = {});

  bool SaveToProfile(QVDRV_Profile_t& profile) override;  // never refuses

  // Notes 1185 and 1192.
  void ShowVoiceInputNotice(bool show) override;
  void ShowAn1Notice(bool show) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  // Greys what the variant lacks: a control stays greyed while any flag
  // that greys it is set.
  void VariantChanged(bool changedA, bool changedB) override;
  // chooseForUss: the USS box also chooses the pulse counter on IN1 and IN2
  // (a user click does; a load shows what is stored).
  void ApplyEnablingRules(bool chooseForUss);
  void OnStateChanged(int row);
  void OnRuleControlChanged();
};

}  // namespace qv
