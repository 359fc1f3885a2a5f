// CQV3Tab2_Registrator: the "Регистратор" page of the GSM and WiFi models
// (dialog 190), IN1..IN3 (the IN4 and IN5 bits stay as stored), with the
// panic-button input, the counter reset and the hardware-variant greying.
#pragma once
#include "pages/registrator_page.h"
#include "resources/recording_pages.h"

namespace qv {

class CQV3Tab2_Registrator : public CRegistratorPage, public ModelOptionsRole {
 public:
  static constexpr int kDialogId = resources::kGsmRecordingPage;
  static constexpr const char* kTabTitle = "Регистратор";

  explicit CQV3Tab2_Registrator(HWND parent = {});

  // a greys the IN3 edges and AN1..AN3, b the IN3 edges and AN2, AN3 and
  // empties the IN3 item of the panic list; the counter caption names
  // IN1..IN2 while either is set.
  void SetModelOptions(int a, int b) override { SetVariant(a, b); }
};

}  // namespace qv
