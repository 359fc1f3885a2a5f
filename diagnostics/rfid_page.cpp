/*
 * Shows the reader's text in one field; CValueFieldsPage gets no labels here, so HideFields
 * touches only the value.
 */
#include "diagnostics/rfid_page.h"

#include "diagnostics/hw_view.h"
#include "resources/diagnostics_ids.h"

namespace qv {

using namespace resources::diag;

CQV3TestRfidDlg::CQV3TestRfidDlg() : CValueFieldsPage(kRfidPage, &kRfidText, 1) {}

void CQV3TestRfidDlg::ShowStatus(QVDRV_HwInfo_t hw) { Apply({{kRfidText, ViewOf(hw).rfidText}}); }

}  // namespace qv
