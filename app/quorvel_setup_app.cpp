#include "app/quorvel_setup_app.h"

#include "app/main_dialog.h"

namespace qv {

// The common controls, the control container and the application name
// ("Quorvel-Setup", every message box's caption) come with the platform's
// application object; nothing is kept in a registry.
bool CQuorvelRSetupApp::InitInstance() {
  CQuorvelRSetupDlg dialog;
  dialog.DoModal();
  return false;
}

}  // namespace qv
