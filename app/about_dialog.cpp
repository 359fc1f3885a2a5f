/*
 * Builds the About box from resources::AboutDialog() alone, adding no handlers.
 */
#include "app/about_dialog.h"

#include "resources/identity_dialogs.h"

namespace qv {

CAboutDlg::CAboutDlg() : CDialog(resources::AboutDialog()) {}

}  // namespace qv
