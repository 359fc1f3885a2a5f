// The password prompt that the manager shows when no stored key fits.
#pragma once
#include <string>

#include "platform/dialog.h"

namespace qv {

inline constexpr int kPasswordLimit = 16;

class CPassDlg : public platform::CDialog {
 public:
  explicit CPassDlg(platform::HWND parent = {});

  // The typed password after OK (at most 16 characters).
  std::string password;

 protected:
  void OnOK() override;
};

}  // namespace qv
