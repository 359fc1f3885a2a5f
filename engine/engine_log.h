// The engine's packet log: printf-style lines on standard output.
#pragma once

namespace qv {

// Writes the formatted text to standard output and flushes it.
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the "[mm:ss.mmm]" time stamp of the local time, then the formatted text.
void EngineLogStamped(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qv
