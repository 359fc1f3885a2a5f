// CAboutDlg: the About box, run modally without a parent.
#pragma once
#include "platform/dialog.h"

namespace qv {

class CAboutDlg : public platform::CDialog {
 public:
  CAboutDlg();
};

}  // namespace qv
