#pragma once
#include <QString>

namespace platform::detail {

// A typed text that inserts characters: not empty, no control character.
bool IsPrintable(const QString& text);

}  // namespace platform::detail
