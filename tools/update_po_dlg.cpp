/*
 * Sets up the firmware update dialog so that its ending carries a result.
 */
#include "tools/update_po_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

// The path moved in here is what GetFilePath copies out.
CUpdatePODlg::CUpdatePODlg(QVDRVManager* manager, std::string filePath, platform::HWND parent)
    : CToolFrame(resources::kFirmwareUpdateDialog, EndStyle::kWithResult, parent),
      manager_(manager),
      filePath_(std::move(filePath)) {}

}  // namespace qv
