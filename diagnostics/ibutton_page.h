// CQV3TestIButtonDlg: the iButton page of the diagnostics dialogs (dialog
// 201): four keys, each coloured by its state.
#pragma once
#include <array>
#include <atomic>
#include <cstdint>

#include "diagnostics/value_fields_page.h"

namespace qv {

class CQV3TestIButtonDlg : public CValueFieldsPage {
 public:
  CQV3TestIButtonDlg();
  void ShowStatus(QVDRV_HwInfo_t hw) override;

 private:
  std::array<std::atomic<uint8_t>, 4> iButtonStates{};  // of the last record shown
};

}  // namespace qv
