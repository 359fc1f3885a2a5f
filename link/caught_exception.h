// The text of the exception a handler is handling, for its trace line.
#pragma once

namespace qv {

// Called inside a catch handler only: what() of a std::exception, else
// "unknown exception". The text lives as long as the handler runs.
const char* CaughtExceptionText() noexcept;

}  // namespace qv
