// CPictDlg: the SD-card photo browser (dialog 228). It ends on
// WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

class CPictDlg : public CToolFrame {
 public:
  CPictDlg(QVDRVManager* manager, platform::HWND parent);

 private:
  QVDRVManager* manager_;
};

}  // namespace qv
