// CQV3ReportDlg: the report viewer of the GSM, WiFi and ST models (dialog
// 193). It ends on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include "tools/report_viewer_frame.h"

namespace qv {

class CQV3ReportDlg : public CReportViewerFrame {
 public:
  explicit CQV3ReportDlg(QVDRVManager* manager, platform::HWND parent = {});
};

}  // namespace qv
