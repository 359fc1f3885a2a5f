#include "platform/qt_strings.h"

namespace platform::detail {

QString ToQString(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string ToStdString(const QString& s) { return s.toStdString(); }

}  // namespace platform::detail
