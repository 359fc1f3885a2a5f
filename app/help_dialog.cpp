/*
 * Keeps the caption and the help text from construction until OnInitDialog, when the window and
 * its controls exist to take them.
 */
#include "app/help_dialog.h"

#include "resources/identity_dialogs.h"

namespace qv {

CHelpDlg::CHelpDlg(std::string caption, std::string helpText, platform::HWND parent)
    : CDialog(resources::HelpDialog(), parent), caption_(std::move(caption)), helpText_(std::move(helpText)) {}

platform::BOOL CHelpDlg::OnInitDialog() {
  SetWindowText(caption_);
  SetDlgItemText(resources::kHelpText, helpText_);
  return platform::TRUE;
}

}  // namespace qv
