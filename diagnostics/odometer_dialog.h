// CQV3TestOdometrDlg: dialog 230, the odometer value in metres to set.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/dialog.h"

namespace qv {

// The C conversion of a typed value, kept to its low 32 bits: an empty or
// non-numeric text gives 0, "-5" the 32-bit form of -5, a text too long for
// any integer the value strtoll clamps it to.
int32_t OdometerValueOf(std::string_view text);

class CQV3TestOdometrDlg : public platform::CDialog {
 public:
  explicit CQV3TestOdometrDlg(platform::HWND parent = {});

  int32_t odometerValue = 0;  // set by OK

 protected:
  void OnOK() override;
};

}  // namespace qv
