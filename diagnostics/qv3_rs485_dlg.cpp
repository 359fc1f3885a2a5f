/*
 * Binds the RS485 page to its dialog template; CDiagnosticsPage supplies the rest.
 */
#include "diagnostics/qv3_rs485_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3RS485Dlg::CQV3RS485Dlg() : CDiagnosticsPage(resources::diag::kRs485Page) {}

}  // namespace qv
