// printf-style formatting into a string of any length.
#pragma once
#include <cstdarg>
#include <string>

namespace qv {

__attribute__((format(printf, 1, 2))) std::string FormatStdString(const char* format, ...);
std::string FormatStdStringV(const char* format, va_list args);

}  // namespace qv
