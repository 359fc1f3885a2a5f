/*
 * Shows the dialog described by the template that resources::AboutDialog() returns.
 */
#include "link/about_dlg.h"

#include "resources/identity_dialogs.h"

namespace qv {

CAboutDlg::CAboutDlg() : CDialog(resources::AboutDialog()) {}

}  // namespace qv
