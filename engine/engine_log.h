// The engine's packet log: printf-style lines on standard output.
#pragma once

namespace qv {

// Writes the formatted text to standard output in one call, so that a line
// is never split by other writers of the stream. The stream's buffer is not
// flushed: the C library writes it out (on a terminal at each line end).
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Writes the "[mm:ss.mmm]" time stamp of the local time, then the formatted text.
void EngineLogStamped(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qv
