/*
 * Only binds the shared report viewer frame to this dialog template and end style.
 */
#include "tools/report_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CReportDlg::CReportDlg(QVDRVManager* manager, platform::HWND parent)
    : CReportViewerFrame(resources::kOldestReportDialog, EndStyle::kOkAfterPause, manager, parent) {}

}  // namespace qv
