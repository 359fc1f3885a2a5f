// CChangeIDDlg: a new controller id, 0..65535.
#pragma once
#include <cstdint>
#include <string>

#include "platform/auto_edit.h"
#include "platform/dialog.h"

namespace qv {

class CChangeIDDlg : public platform::CDialog {
 public:
  static constexpr int32_t kMinId = 0;
  static constexpr int32_t kMaxId = 65535;

  CChangeIDDlg(std::string currentIdText, platform::HWND parent = {});

  // After OK: the id text (at most 5 digits) and its value.
  const std::string& GetIdText() const { return idText_; }
  int32_t GetId() const;

  void OnBnClickedOk();

 protected:
  platform::BOOL OnInitDialog() override;
  void OnOK() override { OnBnClickedOk(); }

 private:
  platform::CAutoEdit idEdit_;
  std::string idText_;
};

}  // namespace qv
