// Developer trace of the link: lines on standard error, only when the
// environment variable QV_DEBUG_TRACE is set and not "0".
#pragma once

namespace qv {

void LinkTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Whether LinkTrace writes now (a loop may ask once instead of at every line).
bool LinkTraceEnabled();

}  // namespace qv
