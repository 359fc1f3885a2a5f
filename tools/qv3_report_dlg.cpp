#include "tools/qv3_report_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CQV3ReportDlg::CQV3ReportDlg(QVDRVManager* manager, platform::HWND parent)
    : CReportViewerFrame(resources::kReportDialog, EndStyle::kWithResult, manager, parent) {}

}  // namespace qv
