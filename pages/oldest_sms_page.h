// CTab4_GSMSMS: the "SMS" page of the oldest model (dialog 133), IN1..IN5;
// the LLS flag checks and greys the IN5 edge boxes of both channels.
#pragma once
#include "pages/sms_page.h"
#include "resources/sms_pages.h"

namespace qv {

class CTab4_GSMSMS : public CSmsPage {
 public:
  static constexpr int kDialogId = resources::kOldestSmsPage;
  static constexpr const char* kTabTitle = "SMS";

  explicit CTab4_GSMSMS(HWND parent = {}) : CSmsPage(kDialogId, SmsModel{5, true}, parent) {}
};

}  // namespace qv
