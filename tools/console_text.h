// The console's text: received bytes as the text it shows, and the edit's
// text in its Windows form (line breaks as CR LF), which is what the console
// counts against its limit and what its log file holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

inline constexpr int kConsoleTextLimit = 0x8000;  // characters

// Received Windows-1251 bytes as UTF-8 text: zero bytes dropped, every LF CR
// turned into CR LF until none is left.
std::string ConsoleTextOf(const uint8_t* bytes, size_t n);

// Text as the edit keeps it: CR LF, a lone CR and a lone LF each one line
// break ('\n').
std::string EditFormOf(std::string_view text);
// The edit keeps a line break as one character; its Windows form has CR LF.
std::string WindowsFormOf(std::string_view editText);
// Length in characters of the Windows form of UTF-8 text (a line break of
// the edit counts 2).
int WindowsLength(std::string_view editText);
// Edit position (characters, a line break 1) behind the shortest start of
// the text whose Windows form holds at least count characters.
int EditPositionAfter(std::string_view editText, int count);

}  // namespace qv
