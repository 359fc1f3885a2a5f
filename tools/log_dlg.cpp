/*
 * Binds the console dialog to a port that must outlive it.
 */
#include "tools/log_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CLogDlg::CLogDlg(CSerialPort& port, platform::HWND parent)
    : CToolFrame(resources::kConsoleDialog, EndStyle::kWithResult, parent), port_(port) {}

}  // namespace qv
