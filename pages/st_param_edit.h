// The ST parameter editor (dialog 227): one parameter's kind, argument text and
// user name in, the edited three out on OK; Cancel keeps the values given.
#pragma once
#include <string>

#include "pages/page_types.h"
#include "platform/dialog.h"

namespace qv {

inline constexpr int kParamEditKindCombo = 1331;
inline constexpr int kParamEditArgumentsEdit = 1332;
inline constexpr int kParamEditNameEdit = 1333;

class CQVSTTab_ParamEdit : public platform::CDialog {
 public:
  CQVSTTab_ParamEdit(int kind, std::string arguments, std::string name, HWND parent = {});

  int Kind() const { return kind_; }  // -1 when OK left no kind chosen
  const std::string& Arguments() const { return arguments_; }
  const std::string& Name() const { return name_; }

 protected:
  BOOL OnInitDialog() override;

 private:
  void OnBnClickedOk();
  void OnBnClickedCancel();

  int kind_;
  std::string arguments_;
  std::string name_;
};

}  // namespace qv
