// Writing a whole block to a non-blocking descriptor.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

// Writes all count bytes, looping over partial writes and waiting for room
// when the line is full. False with error set (an errno; ETIMEDOUT when no
// byte could be written for stallMs) when the write fails.
bool WriteFully(int fd, const uint8_t* bytes, size_t count, int stallMs, int& error);

}  // namespace qv
