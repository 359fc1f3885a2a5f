// CUpdatePODlg: the firmware update (dialog 153). Before DoModal the main
// dialog hands in the manager's image buffer, the StopGPRSmode setting and a
// copy of the key table; after it, it reads back the image file path. It ends
// on WM_QV_END_DIALOG with wParam as the result.
#pragma once
#include <cstdint>
#include <string>

#include "engine/key_table.h"
#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

class CUpdatePODlg : public CToolFrame {
 public:
  CUpdatePODlg(QVDRVManager* manager, std::string filePath, platform::HWND parent = {});

  uint8_t* imageBuffer = nullptr;  // the manager's 128 KB firmware image buffer
  uint8_t StopGPRSmode = 0;
  QVDRV_KeyTable_t keyTable{};

  std::string GetFilePath() const { return filePath_; }

 private:
  QVDRVManager* manager_;
  std::string filePath_;
};

}  // namespace qv
