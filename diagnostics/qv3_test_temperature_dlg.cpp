/*
 * Binds the temperature page to its dialog template; CDiagnosticsPage does the work.
 */
#include "diagnostics/qv3_test_temperature_dlg.h"

#include "resources/diagnostics_ids.h"

namespace qv {

CQV3TestTemperatureDlg::CQV3TestTemperatureDlg() : CDiagnosticsPage(resources::diag::kTemperaturePage) {}

}  // namespace qv
