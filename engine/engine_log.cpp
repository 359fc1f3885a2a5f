/*
 * Formats log text to standard output. The context overloads test PacketLogOff before doing any
 * work, so a disabled log costs neither formatting nor a clock read.
 */
#include "engine/engine_log.h"

#include <cstdarg>
#include <cstdio>

#include "engine/context.h"
#include "engine/device_time.h"

namespace qv {

void EngineLog(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void EngineLog(const QVDRV_Context_t& context, const char* format, ...) {
  if (context.PacketLogOff) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(stdout, format, args);
  va_end(args);
}

void EngineLogHeader(const QVDRV_Context_t& context, const char* title) {
  if (context.PacketLogOff) return;
  char stamp[12];
  LogTimeStamp(stamp);
  // The switch was tested above, so the unconditional overload suffices.
  EngineLog("%s%s\n", title, stamp);
}

}  // namespace qv
