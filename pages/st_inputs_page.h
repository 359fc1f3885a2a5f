// CQVSTTab6_InConfig: the "Настройка входов" tab of the ST model (dialog
// 215): how IN1..IN8 are read, the alarm options and the averaging of
// AN1..AN3. A change of an input's detected state is announced to the main
// dialog with WM_QV_INPUT_MODE (input, item).
#pragma once
#include "pages/page.h"
#include "pages/page_roles.h"
#include "resources/st_inputs_page_dialog.h"

namespace qv {

class CQVSTTab6_InConfig : public CQvPage, public ModelOptionsRole, public InputNoticesRole {
 public:
  static constexpr int kDialogId = resources::kStInputsPageDialog;
  static constexpr const char* kTabTitle = "Настройка входов";
  explicit CQVSTTab6_InConfig(HWND parent = {});

  bool LoadFromProfile(const QVDRV_Profile_t& profile) override;  // sends nothing
  // Never refuses; writes input words 244..252 and Flags372 only (the alarm
  // boxes of Flags292 are greyed: no ST layout carries them); a state combo
  // without an item keeps its stored code.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

  // Only kept; it changes nothing on this page.
  void SetModelOptions(int variantFlagA);
  void SetModelOptions(int a, int) override { SetModelOptions(a); }
  // Notes 1185 and 1192.
  void ShowVoiceInputNotice(bool show) override;
  void ShowAn1Notice(bool show) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  void UpdateInputEnabling();
  void OnStateChanged(int input);
  void OnRuleControlChanged();

  int variantFlagA_ = 0;
};

}  // namespace qv
