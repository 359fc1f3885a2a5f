// CPassChangeDlg: sets, changes or removes the controller's password.
#pragma once
#include <string>

#include "platform/dialog.h"

namespace qv {

class CPassChangeDlg : public platform::CDialog {
 public:
  static constexpr int kModeRemove = 0;
  static constexpr int kModeChange = 1;

  CPassChangeDlg(std::string currentPassword, platform::HWND parent = {});
  ~CPassChangeDlg() override;

  // After OK.
  int GetMode() const { return mode_; }
  const std::string& GetNewPassword() const { return newPassword_; }
  // What goes to the controller: the new password, or "" when removed.
  std::string PasswordToSend() const { return mode_ == kModeChange ? newPassword_ : std::string(); }

  void OnBnClickedChangePassword();
  void OnBnClickedDeletePassword();
  void OnBnClickedOk();

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override { OnBnClickedOk(); }

 private:
  void EnableNewPasswordEdits(bool enable);

  std::string newPassword_;
  std::string currentPassword_;
  int mode_ = kModeChange;
};

}  // namespace qv
