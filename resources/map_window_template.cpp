// Dialog 202: the map window.
#include "resources/map_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Describes a resizable window with a single web view filling its control list. It is built once
// and carries the hidden style.
const DialogTemplate& MapDialog() {
  static const DialogTemplate dialog = Dialog(kMapDialog, "Карта", {WebView(kMapView)})
                                           .Style(dialog_style::Resizable | dialog_style::Hidden)
                                           .Size(400, 280);
  return dialog;
}

}  // namespace resources
