/*
 * Adds the MAC address to the GSM main page. The edit itself holds the text: SetMacAddress writes
 * it there, and the copy button reads it back when clicked.
 */
#include "pages/wifi_main_page.h"

#include "common/clipboard_copy.h"
#include "platform/controls.h"
#include "resources/main_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

CQVWifiTab1_Main::CQVWifiTab1_Main(HWND parent) : CQV3Tab1_Main(kDialogId, parent) {
  OnClicked(kCopyMacButton, &CQVWifiTab1_Main::OnBnClickedCopyMac);
}

void CQVWifiTab1_Main::EnableLinkControls(bool enable) {
  CMainPage::EnableLinkControls(enable);
  EnableWindow(GetDlgItem(kCopyMacButton), enable);
}

void CQVWifiTab1_Main::SetMacAddress(const std::string& text) {
  // Unchanged text is not written, so repeated updates leave the edit untouched.
  if (GetDlgItemText(kMacEdit) != text) SetDlgItemText(kMacEdit, text);
}

void CQVWifiTab1_Main::OnBnClickedCopyMac() { CopyTextToClipboard(GetSafeHwnd(), GetDlgItemText(kMacEdit)); }

}  // namespace qv
