// CQV3Tab_GSM: the "GSM/GPRS" tab of the GSM and ST models (dialog 207):
// access point, login, password, PIN and balance request of both SIM cards,
// the GPRS session length and dual-SIM operation.
#pragma once
#include <cstdint>
#include <mutex>

#include "pages/page_helpers.h"
#include "pages/shown_texts.h"
#include "pages/variant_page.h"
#include "resources/gsm_page_dialog.h"

namespace qv {

class CQV3Tab_GSM : public CVariantPage {
 public:
  static constexpr int kDialogId = resources::kGsmPageDialog;
  static constexpr const char* kTabTitle = "GSM/GPRS";
  explicit CQV3Tab_GSM(HWND parent = {});

  // Refuses, in this order, and keeps what was stored before: an empty or
  // long SIM 1 APN, long logins and passwords, a session length whose
  // half-minutes pass 16 bits, a PIN that is neither "---" nor up to 8
  // digits, a balance request above 7 bytes.
  bool SaveToProfile(QVDRV_Profile_t& profile) override;

 protected:
  BOOL OnInitDialog() override;
  CarriedControls CarriedFields() const override;

 private:
  bool LoadOnWindowThread(const QVDRV_Profile_t& profile) override;
  // Flag b greys the second SIM card; flag a is only kept.
  void VariantChanged(bool changedA, bool changedB) override;
  void OnDualSimClicked();
  void ApplyDualSimRule();
  void OnSessionChanged();
  LoadedValue<uint16_t> LoadedSession() const;
  void ApplySim2Enables();

  mutable std::mutex loadedLock_;  // loads may run on another thread
  LoadedValue<uint16_t> session_;  // half-minutes as loaded
  ShownTexts shown_;               // texts, PINs and balance requests as loaded
};

}  // namespace qv
