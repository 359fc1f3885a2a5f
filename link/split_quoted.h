// Splits a text at a separator that is not inside double quotes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Tokens in order; quote characters stay in their token. The list ends
// before the first empty token, so an empty field ends it.
std::vector<std::string> SplitQuoted(std::string_view text, char separator);

}  // namespace qv
