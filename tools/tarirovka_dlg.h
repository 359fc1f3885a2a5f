// CTarirovkaDlg: the fuel-tank calibration (dialog 182); its tables live in
// the program folder. It ends on WM_QV_END_DIALOG after 50 ms with IDOK.
#pragma once
#include <string>

#include "tools/tool_frame.h"

namespace qv {

class QVDRVManager;

class CTarirovkaDlg : public CToolFrame {
 public:
  CTarirovkaDlg(QVDRVManager* manager, std::string programFolder, platform::HWND parent);

 private:
  QVDRVManager* manager_;
  std::string programFolder_;
};

}  // namespace qv
