// printf-style trace lines for a developer, each ended by CR LF. Like a
// debugger output nobody listens to by default: the lines go to the standard
// error stream only while QV_DEBUG_TRACE is set and not empty.
#pragma once

namespace qv {

__attribute__((format(printf, 1, 2))) void DebugTrace(const char* format, ...);

}  // namespace qv
