// CQV3Tab8InCondition: the "Управление выходами" tab of the GSM and WiFi
// models (dialog 196): the function of OUT1..OUT3 and the conditions on
// IN1..IN3 and AN1..AN3 that switch an output on.
#pragma once
#include <array>
#include <cstdint>
#include <mutex>
#include <string>

#include "common/checked_vector.h"
#include "pages/page_helpers.h"
#include "pages/variant_page.h"
#include "resources/outputs_page_dialog.h"

namespace qv {

class CQV3Tab8InCondition : public CVariantPage {
 public:
  static constexpr int kDialogId = resources::kOutputsPageDialog;
  static constexpr const char* kTabTitle = "Управление выходами";
  explicit CQV3Tab8InCondition(HWND parent = {});

  // False on an input value outside the signed 32 bits or a voltage whose
  // level lies outside 0..255; nothing is stored then.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  // Flag b greys OUT3 and the IN3, AN2 and AN3 rows; flag a is only kept.
  void VariantChanged(bool changedA, bool changedB) override;
  void ApplyRowRules();
  void OnConditionChanged();

  mutable std::mutex loadedLock_;               // loads may run on another thread
  std::array<LoadedValue<uint8_t>, 3> levels_;  // AN1..AN3 as loaded
};

// The eleven output functions, item index = function code.
const CCheckedVector<std::string>& OutputFunctionNames();

// A threshold level as the value edit shows it ("%.01f" volts), and the
// level of a typed voltage; false when that lies outside 0..255.
std::string LevelToVoltText(uint8_t level);
bool VoltTextToLevel(const std::string& text, uint8_t& level);

}  // namespace qv
