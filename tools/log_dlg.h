// CLogDlg: the console (dialog 210) over the manager's serial port, which
// nothing else may use while the dialog is open. It ends on WM_QV_END_DIALOG
// with wParam as the result.
#pragma once
#include "tools/tool_frame.h"

namespace qv {

class CSerialPort;

class CLogDlg : public CToolFrame {
 public:
  CLogDlg(CSerialPort& port, platform::HWND parent);

 private:
  CSerialPort& port_;
};

}  // namespace qv
