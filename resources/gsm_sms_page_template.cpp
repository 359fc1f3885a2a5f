// Dialog 188: the "SMS" page of the GSM and ST models. The page gives group
// 1071 its caption on every load.
#include "resources/sms_page_parts.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& GsmSmsPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kGsmSmsPage, "", sms_page::SmsPageControls("x", 3)).Style(dialog_style::Child).Size(458, 254);
  return dialog;
}

}  // namespace resources
