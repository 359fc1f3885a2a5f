/*
 * Sets up the export dialog's frame and keeps the folder and a manager pointer it never deletes.
 */
#include "tools/export_repots_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CExportRepotsDlg::CExportRepotsDlg(std::string inboxFolder, QVDRVManager* manager, platform::HWND parent)
    : CToolFrame(resources::kExportDialog, EndStyle::kWithResult, parent),
      inboxFolder_(std::move(inboxFolder)),
      manager_(manager) {}

}  // namespace qv
