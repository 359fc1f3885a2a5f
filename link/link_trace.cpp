/*
 * Prints formatted lines to standard error, reading the environment again at each call.
 */
#include "link/link_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qv {

bool LinkTraceEnabled() {
  const char* value = std::getenv("QV_DEBUG_TRACE");
  // A variable set to an empty string also counts as off.
  return value && *value && std::strcmp(value, "0") != 0;
}

void LinkTrace(const char* format, ...) {
  if (!LinkTraceEnabled()) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stderr, format, args);
  va_end(args);
  std::fputc('\n', stderr);
}

}  // namespace qv
