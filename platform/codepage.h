// Windows-1251 <-> UTF-8 through glibc's iconv. A byte without a character
// (0x98) becomes U+FFFD; a character the code page lacks, or a byte that is
// not valid UTF-8, becomes '?'. Embedded zero bytes are kept.
#pragma once
#include <string>
#include <string_view>

namespace platform {

std::string Cp1251ToUtf8(std::string_view cp1251);
// The UTF-16 unit of one Windows-1251 byte (every character of the code page
// is one unit), without a conversion descriptor: for many short texts.
char16_t Cp1251ToUtf16(unsigned char byte);
std::string Utf8ToCp1251(std::string_view utf8);

}  // namespace platform
