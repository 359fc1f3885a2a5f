/*
 * Converts key text between UTF-8 and a fixed key array without a terminator; the byte overload
 * pads through the char one, so both give the same bytes.
 */
#include "link/device_key.h"

#include <algorithm>
#include <cstring>

#include "platform/codepage.h"

namespace qv {

void PadUserKey(char (&destination)[kKeyLength], std::string_view text) {
  const std::string bytes = platform::Utf8ToCp1251(text);
  const size_t n = std::min<size_t>(bytes.size(), kKeyLength);
  std::memset(destination, kKeyFiller, kKeyLength);
  std::memcpy(destination, bytes.data(), n);
}

void PadUserKey(uint8_t (&destination)[kKeyLength], std::string_view text) {
  char padded[kKeyLength];
  PadUserKey(padded, text);
  std::memcpy(destination, padded, kKeyLength);
}

std::string UnpadUserKey(const char (&key)[kKeyLength]) {
  // Typed "1277" comes back as "12", which pads to the same 16 bytes.
  size_t end = kKeyLength;
  while (end > 0 && key[end - 1] == kKeyFiller) --end;
  return platform::Cp1251ToUtf8(std::string_view(key, end));
}

}  // namespace qv
