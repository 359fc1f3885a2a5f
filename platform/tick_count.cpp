/*
 * Cuts the monotonic steady clock's milliseconds to a DWORD, so setting the system time does not
 * shift it.
 */
#include "platform/tick_count.h"

#include <chrono>

namespace platform {

DWORD GetTickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

}  // namespace platform
