/*
 * Filters out the plus signs, then tests the original first character: "+7+9" gives "+79", " +7"
 * gives " 7".
 */
#include "common/call_number.h"

#include <algorithm>
#include <iterator>

namespace qv {

std::string NormalizeCallNumber(const std::string& text) {
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), [](char c) { return c != '+'; });
  return !text.empty() && text[0] == '+' ? "+" + digits : digits;
}

}  // namespace qv
