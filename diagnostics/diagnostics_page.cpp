#include "diagnostics/diagnostics_page.h"

#include "resources/dialogs.h"

namespace qv {

CDiagnosticsPage::CDiagnosticsPage(int dialogId) : platform::CDialog(resources::DialogTemplateOf(dialogId)) {}

}  // namespace qv
