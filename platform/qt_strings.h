// Internal: UTF-8 texts of the code as Qt strings and back; Windows-1251
// bytes as Qt strings.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace platform::detail {

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& s);
QString Cp1251ToQString(std::string_view cp1251);

}  // namespace platform::detail
