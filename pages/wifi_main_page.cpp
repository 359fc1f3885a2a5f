#include "pages/wifi_main_page.h"

#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/shell.h"
#include "resources/main_pages.h"

namespace qv {

using namespace platform;
using namespace resources;

namespace {

// The clipboard takes at most this many characters of the MAC text.
constexpr size_t kClipboardChars = 63;

// The first n characters of a UTF-8 text.
std::string FirstChars(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t chars = 0; at < text.size() && chars < n; ++chars) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

}  // namespace

CQVWifiTab1_Main::CQVWifiTab1_Main(HWND parent) : CQV3Tab1_Main(kDialogId, parent) {
  OnClicked(kCopyMacButton, &CQVWifiTab1_Main::OnBnClickedCopyMac);
}

void CQVWifiTab1_Main::EnableLinkControls(bool enable) {
  CMainPage::EnableLinkControls(enable);
  EnableWindow(GetDlgItem(kCopyMacButton), enable);
}

void CQVWifiTab1_Main::SetMacAddress(const std::string& text) {
  if (GetDlgItemText(kMacEdit) != text) SetDlgItemText(kMacEdit, text);
}

void CQVWifiTab1_Main::OnBnClickedCopyMac() {
  // Emptying and setting cannot fail apart from opening here: one call does all.
  if (!SetClipboardText(FirstChars(GetDlgItemText(kMacEdit), kClipboardChars)))
    MessageBox("Cannot open the Clipboard", MB_OK, {}, GetSafeHwnd());
}

}  // namespace qv
