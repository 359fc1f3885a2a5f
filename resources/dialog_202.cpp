// Dialog 202: the map window, created hidden; its browser area is still to come.
#include "resources/map_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

const DialogTemplate& MapDialog() {
  static const DialogTemplate dialog =
      Dialog(kMapDialog, "", {Static(kMapBrowser, "").Expand()})
          .Style(dialog_style::Resizable | dialog_style::Hidden)
          .Size(300, 200);
  return dialog;
}

}  // namespace resources
