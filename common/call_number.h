// The form a typed phone number takes when its field loses the focus.
#pragma once
#include <string>

namespace qv {

// Every "+" removed; one put back in front when the text began with one.
std::string NormalizeCallNumber(const std::string& text);

}  // namespace qv
