// CHelpDlg: a help text with a question-mark icon and a caption of its own.
#pragma once
#include <string>

#include "platform/dialog.h"

namespace qv {

class CHelpDlg : public platform::CDialog {
 public:
  CHelpDlg(std::string caption, std::string helpText, platform::HWND parent = {});

 protected:
  platform::BOOL OnInitDialog() override;

 private:
  std::string caption_;
  std::string helpText_;
};

}  // namespace qv
