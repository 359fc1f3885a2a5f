/*
 * Reuses the GSM dialog with the ST template and StIdSet, which tells the inherited code which
 * controls exist.
 */
#include "diagnostics/st_diagnostics_dialog.h"

#include "resources/tool_dialogs.h"

namespace qv {

CQVSTTestDlg::CQVSTTestDlg(QVDRVManager* manager, bool extendedMode, int voiceVolume, bool stopGprs,
                           platform::HWND parent)
    : CQV3TestDlg(resources::kStDiagnosticsDialog, StIdSet(), manager, extendedMode, voiceVolume, stopGprs, parent) {}

}  // namespace qv
