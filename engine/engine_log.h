// The engine's packet log: printf-style lines on standard output.
#pragma once

namespace qv {

struct QVDRV_Context_t;

// Writes the formatted text to standard output in one call, so that a line
// is never split by other writers of the stream. The stream's buffer is not
// flushed: the C library writes it out (on a terminal at each line end).
void EngineLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// EngineLog while the context's packet log is on; nothing at all when off.
void EngineLog(const QVDRV_Context_t& context, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A header line "<title>[mm:ss.mmm]\n"; the clock is read only while the
// context's packet log is on.
void EngineLogHeader(const QVDRV_Context_t& context, const char* title);

}  // namespace qv
