/*
 * Formats one trace line and writes it, line end included, to standard error in a single call.
 */
#include "common/debug_trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/format_std_string.h"

namespace qv {

void DebugTrace(const char* format, ...) {
  const char* wanted = std::getenv("QV_DEBUG_TRACE");
  // Returns before va_start, so a silent trace costs no formatting.
  if (!wanted || !*wanted) return;
  va_list args;
  va_start(args, format);
  const std::string text = FormatStdStringV(format, args) + "\r\n";
  va_end(args);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace qv
