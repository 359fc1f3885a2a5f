// Copying a control's text to the clipboard, as the MAC address buttons do.
#pragma once
#include <string>

#include "platform/win_types.h"

namespace qv {

// The clipboard takes at most this many characters.
inline constexpr size_t kClipboardChars = 63;

// The first n characters of a UTF-8 text.
std::string FirstChars(const std::string& text, size_t n);

// Puts the first kClipboardChars characters of text on the clipboard; on
// failure tells the user "Cannot open the Clipboard" (OK).
void CopyTextToClipboard(platform::HWND owner, const std::string& text);

}  // namespace qv
