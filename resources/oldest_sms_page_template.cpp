// Dialog 133: the "SMS" page of the oldest model.
#include "resources/sms_page_parts.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& OldestSmsPageDialog() {
  static const DialogTemplate dialog =
      Dialog(kOldestSmsPage, "", sms_page::SmsPageControls("Поток 2", 5)).Style(dialog_style::Child).Size(332, 254);
  return dialog;
}

}  // namespace resources
