// CQV3Tab4_GSMSMS: the "SMS" page of the GSM and ST models (dialog 188),
// IN1..IN3 (the IN4 and IN5 bits of the masks stay as stored); the variant
// flags grey the IN3 edge controls.
#pragma once
#include "pages/sms_page.h"
#include "resources/sms_pages.h"

namespace qv {

class CQV3Tab4_GSMSMS : public CSmsPage, public ModelOptionsRole {
 public:
  static constexpr int kDialogId = resources::kGsmSmsPage;
  static constexpr const char* kTabTitle = "SMS";

  explicit CQV3Tab4_GSMSMS(HWND parent = {}) : CSmsPage(kDialogId, SmsModel{3, false}, parent) {}

  void SetModelOptions(int a, int b) override { SetVariant(a, b); }
};

}  // namespace qv
