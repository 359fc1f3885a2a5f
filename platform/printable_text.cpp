/*
 * Rejects empty text and text with a code below 0x20 or equal to 0x7F.
 */
#include "platform/printable_text.h"

namespace platform::detail {

bool IsPrintable(const QString& text) {
  if (text.isEmpty()) return false;
  for (QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  }
  return true;
}

}  // namespace platform::detail
