/*
 * Scans once, flipping the quoted state at each double quote and cutting at separators found
 * outside quotes.
 */
#include "link/split_quoted.h"

namespace qv {

std::vector<std::string> SplitQuoted(std::string_view text, char separator) {
  std::vector<std::string> tokens;
  std::string token;
  bool quoted = false;
  for (char c : text) {
    if (c == separator && !quoted) {
      if (token.empty()) return tokens;
      tokens.push_back(std::move(token));
      // A moved-from string has unspecified content, hence the clear.
      token.clear();
      continue;
    }
    if (c == '"') quoted = !quoted;
    token.push_back(c);
  }
  if (!token.empty()) tokens.push_back(std::move(token));
  return tokens;
}

}  // namespace qv
