// The console's text from any received bytes: shown without zero bytes and
// with no LF CR left, losing or adding nothing else; its edit and Windows
// forms turn into each other; lengths and cut positions in the edit's
// characters (UTF-16 units, a line break 2 in the Windows form) agree with
// Qt's count, also on text that is not UTF-8.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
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

QString Units(std::string_view text) {
  return QString::fromUtf8(QByteArray(text.data(), qsizetype(text.size())));
}

// Length of the Windows form of the edit's characters, counted on Qt's.
int WindowsUnits(const QString& text) { return int(text.size() + text.count(u'\n')); }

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
  if (qv::WindowsLength(edit) != WindowsUnits(units)) __builtin_trap();

  // The shortest start of the text that holds count characters of the
  // Windows form: without its last character it would hold fewer.
  const int total = WindowsUnits(units);
  for (int count : {0, 1, total / 2, total - 1, total}) {
    if (count > total) continue;
    const int at = qv::EditPositionAfter(edit, count);
    if (at < 0 || at > units.size() || WindowsUnits(units.left(at)) < count) __builtin_trap();
    if (at > 0) {
      const int last = units[at - 1].isLowSurrogate() ? 2 : 1;
      if (WindowsUnits(units.left(at - last)) >= count) __builtin_trap();
    }
  }
  if (qv::EditPositionAfter(edit, total + 1) != units.size()) __builtin_trap();
  // Bytes that are not UTF-8 are counted without reading past them.
  const int rawTotal = qv::WindowsLength(raw);
  if (rawTotal < 0 || qv::EditPositionAfter(raw, rawTotal + 1) > rawTotal) __builtin_trap();
  return 0;
}
