/*
 * Asks for an odometer value in a dialog and, on OK, keeps it as a 32-bit number for the caller to
 * read.
 */
#include "diagnostics/odometer_dialog.h"

#include <cstdlib>
#include <string>

#include "platform/controls.h"
#include "resources/diagnostics_ids.h"
#include "resources/dialogs.h"

namespace qv {

int32_t OdometerValueOf(std::string_view text) {
  // strtoll needs a terminated string, which a string_view does not promise.
  const std::string copy(text);
  const long long value = std::strtoll(copy.c_str(), nullptr, 10);
  return int32_t(uint32_t(uint64_t(value)));
}

CQV3TestOdometrDlg::CQV3TestOdometrDlg(platform::HWND parent)
    : platform::CDialog(resources::DialogTemplateOf(resources::diag::kOdometerDialog), parent) {}

void CQV3TestOdometrDlg::OnOK() {
  odometerValue = OdometerValueOf(platform::GetDlgItemText(GetSafeHwnd(), resources::diag::kOdometerEdit));
  platform::CDialog::OnOK();
}

}  // namespace qv
