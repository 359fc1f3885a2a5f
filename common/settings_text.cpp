/*
 * Picks the encoding by content: bytes that form valid UTF-8 throughout are kept, and one bad
 * sequence sends the whole text through the Windows-1251 conversion. Plain ASCII passes the check
 * and means the same in both.
 */
#include "common/settings_text.h"

#include <cstdint>

#include "platform/codepage.h"

namespace qv {

bool IsValidUtf8(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const uint8_t c = static_cast<uint8_t>(bytes[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      // C0 and C1 could only begin overlong forms and are refused, so two-byte forms need no range
      // test later.
      extra = 1;
      cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2;
      cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= bytes.size()) return false;  // cut short
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t t = static_cast<uint8_t>(bytes[i + k]);
      if ((t & 0xC0) != 0x80) return false;
      // Each byte adds six bits: D0 9F gives 0x10, then 0x10 << 6 | 0x1F = 0x41F.
      cp = (cp << 6) | (t & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string SettingsTextFromFile(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  return platform::Cp1251ToUtf8(bytes);
}

}  // namespace qv
