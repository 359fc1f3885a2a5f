#include "tools/console_text.h"

#include "platform/codepage.h"

namespace qv {

namespace {

// Characters of a UTF-8 text as the edit counts them (UTF-16 units).
template <class Each>
void ForEachCharacter(std::string_view text, Each each) {
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 1;
    if (lead >= 0xF0) length = 4;
    else if (lead >= 0xE0) length = 3;
    else if (lead >= 0xC0) length = 2;
    const bool lineBreak = lead == '\n';
    if (!each(lineBreak ? 2 : length == 4 ? 2 : 1, lineBreak ? 1 : length == 4 ? 2 : 1)) return;
    i += length;
  }
}

}  // namespace

std::string ConsoleTextOf(const uint8_t* bytes, size_t n) {
  std::string raw;
  raw.reserve(n);
  for (size_t i = 0; i < n; ++i)
    if (bytes[i] != 0) raw.push_back(static_cast<char>(bytes[i]));
  // Searching again from the start after each replacement finds nothing
  // before the character ahead of the last one replaced.
  size_t from = 0;
  for (;;) {
    const size_t at = raw.find("\n\r", from);
    if (at == std::string::npos) break;
    raw[at] = '\r';
    raw[at + 1] = '\n';
    from = at > 0 ? at - 1 : 0;
  }
  return platform::Cp1251ToUtf8(raw);
}

std::string EditFormOf(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out.push_back(text[i]);
    } else {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
  }
  return out;
}

std::string WindowsFormOf(std::string_view editText) {
  std::string out;
  out.reserve(editText.size());
  for (char c : editText) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

int WindowsLength(std::string_view editText) {
  int count = 0;
  ForEachCharacter(editText, [&](int windows, int) {
    count += windows;
    return true;
  });
  return count;
}

int EditPositionAfter(std::string_view editText, int count) {
  int windows = 0;
  int position = 0;
  ForEachCharacter(editText, [&](int w, int e) {
    if (windows >= count) return false;
    windows += w;
    position += e;
    return true;
  });
  return position;
}

}  // namespace qv
