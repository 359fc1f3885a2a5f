#include "tools/console_text.h"

#include <algorithm>

#include "platform/codepage.h"

namespace qv {

namespace {

// Bytes of the UTF-8 character led by lead.
size_t Utf8Length(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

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

int CharacterCount(std::string_view text) {
  int count = 0;
  for (size_t i = 0; i < text.size(); i += Utf8Length(static_cast<unsigned char>(text[i]))) {
    count += Utf8Length(static_cast<unsigned char>(text[i])) == 4 ? 2 : 1;
  }
  return count;
}

size_t BytesOfCharacters(std::string_view text, int count) {
  size_t i = 0;
  for (int seen = 0; i < text.size() && seen < count;) {
    const size_t length = Utf8Length(static_cast<unsigned char>(text[i]));
    seen += length == 4 ? 2 : 1;
    i += length;
  }
  return std::min(i, text.size());
}

void ConsoleText::Follow(const std::string& editText) {
  if (editText != EditFormOf(held_)) held_ = WindowsFormOf(editText);
}

ConsoleText::EditChange ConsoleText::Append(const std::string& editText, const std::string& text, int limit) {
  Follow(editText);
  EditChange change;
  const int total = CharacterCount(held_) + CharacterCount(text);
  if (total > limit) {
    const size_t cut = BytesOfCharacters(held_, total - limit);
    change.cutCharacters = CharacterCount(EditFormOf(std::string_view(held_).substr(0, cut)));
    // A CR LF cut between its two leaves the LF, a line break of its own.
    if (cut > 0 && cut < held_.size() && held_[cut - 1] == '\r' && held_[cut] == '\n')
      change.cutReplacement.push_back('\n');
    held_.erase(0, cut);
  }
  // A CR held and an LF received make one line break.
  const bool joins = !held_.empty() && held_.back() == '\r' && !text.empty() && text.front() == '\n';
  change.appended = EditFormOf(std::string_view(text).substr(joins ? 1 : 0));
  held_ += text;
  return change;
}

std::string ConsoleText::Saved(const std::string& editText) const {
  return editText == EditFormOf(held_) ? held_ : WindowsFormOf(editText);
}

}  // namespace qv
