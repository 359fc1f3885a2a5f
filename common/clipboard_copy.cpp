#include "common/clipboard_copy.h"

#include "platform/message_box.h"
#include "platform/shell.h"

namespace qv {

std::string FirstChars(const std::string& text, size_t n) {
  size_t at = 0;
  for (size_t chars = 0; at < text.size() && chars < n; ++chars) {
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(0, at);
}

// Emptying and setting cannot fail apart from opening here: one call does all.
void CopyTextToClipboard(platform::HWND owner, const std::string& text) {
  if (!platform::SetClipboardText(FirstChars(text, kClipboardChars)))
    platform::MessageBox("Cannot open the Clipboard", platform::MB_OK, {}, owner);
}

}  // namespace qv
