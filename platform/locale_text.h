// Dates and times as the user's locale writes them.
#pragma once
#include <string>

namespace platform {

// The current local date and time in the locale's short form.
std::string LocalDateTimeText();

}  // namespace platform
