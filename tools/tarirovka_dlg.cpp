/*
 * Ties the calibration dialog's template and its way of ending to the shared tool frame.
 */
#include "tools/tarirovka_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

// The manager is borrowed, never deleted here.
CTarirovkaDlg::CTarirovkaDlg(QVDRVManager* manager, std::string programFolder, platform::HWND parent)
    : CToolFrame(resources::kFuelCalibrationDialog, EndStyle::kOkAfterPause, parent),
      manager_(manager),
      programFolder_(std::move(programFolder)) {}

}  // namespace qv
