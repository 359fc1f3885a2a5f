// Internal: UTF-8 texts of the code as Qt strings and back.
#pragma once
#include <QString>
#include <string>
#include <string_view>

namespace platform::detail {

QString ToQString(std::string_view utf8);
std::string ToStdString(const QString& s);

}  // namespace platform::detail
