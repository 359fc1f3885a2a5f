/*
 * Converts UTF-8 and Windows-1251 bytes to Qt strings, and Qt strings back to UTF-8.
 */
#include "platform/qt_strings.h"

#include "platform/codepage.h"

namespace platform::detail {

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string ToStdString(const QString& s) { return s.toStdString(); }

QString Cp1251ToQString(std::string_view cp1251) {
  // Each byte gives one UTF-16 unit, so the loop fills the uninitialized string exactly.
  QString text(static_cast<qsizetype>(cp1251.size()), Qt::Uninitialized);
  QChar* out = text.data();
  // Without the cast, bytes from 0x80 up would be negative where char is signed.
  for (char c : cp1251) *out++ = QChar(Cp1251ToUtf16(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace platform::detail
