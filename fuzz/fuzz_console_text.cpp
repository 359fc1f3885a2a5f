// The console's text from any received bytes: shown without zero bytes and
// with no LF CR left, losing or adding nothing else; its edit and Windows
// forms turn into each other; lengths and cut positions in the edit's
// characters (UTF-16 units) agree with Qt's count, also on text that is not
// UTF-8; the console saves what it received.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "tools/console_text.h"

namespace {

// The text without its line breaks (and zero bytes); 0x98, which
// Windows-1251 leaves undefined, is shown as U+FFFD and saved as '?'.
std::string WithoutLineBreaks(std::string_view text, bool received) {
  std::string out;
  for (char c : text) {
    if (c == '\r' || c == '\n' || (received && c == 0)) continue;
    out.push_back(received && c == '\x98' ? '?' : c);
  }
  return out;
}

QString Units(std::string_view text) { return QString::fromUtf8(QByteArray(text.data(), qsizetype(text.size()))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view raw(reinterpret_cast<const char*>(data), size);
  const std::string shown = qv::ConsoleTextOf(data, size);
  const QByteArray utf8 = QByteArray::fromStdString(shown);
  if (shown.find('\0') != std::string::npos || shown.find("\n\r") != std::string::npos ||
      QString::fromUtf8(utf8).toUtf8() != utf8)
    __builtin_trap();
  const std::string back = platform::Utf8ToCp1251(shown);
  if (back.size() != size - size_t(std::count(raw.begin(), raw.end(), '\0')) ||
      WithoutLineBreaks(back, false) != WithoutLineBreaks(raw, true))
    __builtin_trap();

  const std::string edit = qv::EditFormOf(shown);
  if (edit.find('\r') != std::string::npos || qv::EditFormOf(qv::WindowsFormOf(edit)) != edit) __builtin_trap();
  const QString units = Units(edit);
  if (qv::CharacterCount(edit) != units.size()) __builtin_trap();

  // The shortest start of the text that holds count characters: without its
  // last character it would hold fewer.
  const int total = int(units.size());
  for (int count : {0, 1, total / 2, total - 1, total}) {
    if (count < 0 || count > total) continue;
    const size_t at = qv::BytesOfCharacters(edit, count);
    if (at > edit.size() || Units(std::string_view(edit).substr(0, at)).size() < count) __builtin_trap();
    if (at > 0) {
      size_t last = at - 1;
      while (last > 0 && (uint8_t(edit[last]) & 0xC0) == 0x80) --last;
      if (Units(std::string_view(edit).substr(0, last)).size() >= count) __builtin_trap();
    }
  }
  if (qv::BytesOfCharacters(edit, total + 1) != edit.size()) __builtin_trap();
  // Bytes that are not UTF-8 are counted without reading past them.
  const int rawTotal = qv::CharacterCount(raw);
  if (rawTotal < 0 || qv::BytesOfCharacters(raw, rawTotal + 1) > raw.size()) __builtin_trap();

  // The console shows the edit form and saves the text with its line ends
  // as they came.
  qv::ConsoleText console;
  const qv::ConsoleText::EditChange change = console.Append("", shown, std::numeric_limits<int>::max());
  if (change.cutCharacters != 0 || change.appended != edit || console.Saved(edit) != shown) __builtin_trap();
  return 0;
}
