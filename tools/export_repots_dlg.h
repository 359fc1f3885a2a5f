// CExportRepotsDlg: the report export (dialog 197). The main dialog hands in
// the Inbox folder of the map program and reads back the one the user chose.
// It ends on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include <string>

#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

class CExportRepotsDlg : public CToolFrame {
 public:
  CExportRepotsDlg(std::string inboxFolder, QVDRVManager* manager, platform::HWND parent);

  std::string GetInboxFolder() const { return inboxFolder_; }

 private:
  std::string inboxFolder_;
  QVDRVManager* manager_;
};

}  // namespace qv
