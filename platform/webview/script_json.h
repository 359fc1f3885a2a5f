// JSON texts for script calls, written straight into a byte string: the
// page reads them back as the same numbers and texts.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// The shortest form that reads back as the same double; null when it is not
// finite (JSON has no such numbers).
void AppendJsonNumber(std::string& out, double value);
void AppendJsonInt(std::string& out, int value);
// A UTF-8 text as a JSON string: quotes, backslashes and control characters
// escaped, everything else as it is.
void AppendJsonText(std::string& out, std::string_view text);

}  // namespace platform
