// CQV3Tab7_RFID: the "Периферия" tab of the GSM, WiFi and ST models
// (dialog 194): the RFID reader, 1-Wire sensors and iButton keys, two
// cameras, three fuel level sensors, an electricity meter and a DSE 7510
// generator panel.
#pragma once
#include <cstdint>
#include <string>

#include "pages/variant_page.h"
#include "platform/auto_edit.h"
#include "resources/peripherals_page_dialog.h"

namespace qv {

class CQV3Tab7_RFID : public CVariantPage {
 public:
  static constexpr int kDialogId = resources::kPeripheralsPageDialog;
  static constexpr const char* kTabTitle = "Периферия";
  explicit CQV3Tab7_RFID(HWND parent = {});

  // False on a camera period above 127 minutes or a key above 8 hexadecimal
  // digits; the keys are stored by then, the flags not.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  // Flag a greys the card boxes and the cameras, flag b both cameras and
  // renames the fuel-sensor items of sensors 2 and 3 (restored when it clears).
  void VariantChanged(bool changedA, bool changedB) override;
  void ApplyModelOptions();
  void EnableCardBoxes();
  void FillFuelLists();
  void OnReaderClicked();
  void OnPanel1Clicked();

  platform::CAutoEdit keyEdits_[2];
};

// The value of the leading hexadecimal digits of a key text (0 for none);
// false when it does not fit 32 bits.
bool ParseKeyText(const std::string& text, uint32_t& key);

}  // namespace qv
