// CProfileNameDlg: the name under which the working profile is saved.
#pragma once
#include <string>
#include <string_view>

#include "platform/dialog.h"

namespace qv {

// The profile store's two reserved names: the profile read from the
// controller and the built-in default.
inline constexpr std::string_view kReservedControllerProfileName = "---";
inline constexpr std::string_view kReservedDefaultProfileName = "Профиль по умолчанию";

class CProfileNameDlg : public platform::CDialog {
 public:
  CProfileNameDlg(std::string proposedName, platform::HWND parent = {});

  // After OK.
  const std::string& GetName() const { return name_; }

  void OnBnClickedOk();

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override { OnBnClickedOk(); }

 private:
  std::string name_;
};

}  // namespace qv
