// Dialog 197: the report export.
#include "resources/export_dialog.h"

namespace resources {

using namespace platform;
using namespace platform::tpl;

// Builds the export window's template: a read-only folder path with a browse button beside it, and
// below that a state text and the button that starts the work. The template is built on the first
// call, and later calls return the same object.
const DialogTemplate& ExportDialog() {
  static const DialogTemplate dialog =
      Dialog(kExportDialog, "Экспорт отчетов в Tervak Kartovid",
             {
                 Row({Static("Папка Inbox:"), Edit(kInboxFolderEdit).ReadOnly().Expand(),
                      Button(kInboxBrowseButton, "...").Width(14)}),
                 Row({Static(kExportStateText, "").Width(160), Stretch(), Button(kExportButton, "Считать")}),
             })
          .Size(250, 40);
  return dialog;
}

}  // namespace resources
