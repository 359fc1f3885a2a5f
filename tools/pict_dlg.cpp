/*
 * Builds the photo dialog as a frame ending with a result, storing the manager.
 */
#include "tools/pict_dlg.h"

#include "resources/tool_dialogs.h"

namespace qv {

CPictDlg::CPictDlg(QVDRVManager* manager, platform::HWND parent)
    : CToolFrame(resources::kPhotoDialog, EndStyle::kWithResult, parent), manager_(manager) {}

}  // namespace qv
