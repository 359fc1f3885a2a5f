// The empty templates of the diagnostics pages and of the SD-card dialog.
#include "resources/diagnostics_dialogs.h"
#include "resources/diagnostics_ids.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Each Id is a separate instantiation with its own static dialog, so the pages do not share one
// object.
template <int Id>
const DialogTemplate& DiagnosticsPageDialog() {
  static const DialogTemplate dialog = Dialog(Id, "", {}).Style(dialog_style::Child);
  return dialog;
}

// The template's body is visible in this source file alone, so these explicit instantiations are
// what gives other files something to link to. Another page id needs a line of its own here.
template const DialogTemplate& DiagnosticsPageDialog<diag::kCanPage>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kRfidPage>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kTemperaturePage>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kIButtonPage>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kCameraPage>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kRs485Page>();
template const DialogTemplate& DiagnosticsPageDialog<diag::kLbsPage>();

const DialogTemplate& SdCardDialog() {
  static const DialogTemplate dialog =
      Dialog(diag::kSdCardDialog, "SD/MMC карта", {}).Style(dialog_style::Hidden).Size(200, 120);
  return dialog;
}

}  // namespace resources
