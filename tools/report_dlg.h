// CReportDlg: the report viewer of the oldest model (dialog 177). It ends on
// WM_QV_END_DIALOG after 50 ms with IDOK.
#pragma once
#include "tools/report_viewer_frame.h"

namespace qv {

class CReportDlg : public CReportViewerFrame {
 public:
  explicit CReportDlg(QVDRVManager* manager, platform::HWND parent = {});
};

}  // namespace qv
