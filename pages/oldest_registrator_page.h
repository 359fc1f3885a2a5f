// CTab2_Registrator: the "Регистратор" page of the oldest model (dialog 131),
// IN1..IN5; the LLS flag checks and greys the IN5 edge boxes.
#pragma once
#include "pages/registrator_page.h"
#include "resources/recording_pages.h"

namespace qv {

class CTab2_Registrator : public CRegistratorPage {
 public:
  static constexpr int kDialogId = resources::kOldestRecordingPage;
  static constexpr const char* kTabTitle = "Регистратор";

  explicit CTab2_Registrator(HWND parent = {});
};

}  // namespace qv
