#pragma once

#include <cstdint>

namespace qv {

// Bit n of a status word.
inline bool StatusBit(uint32_t value, int n) { return (value >> n) & 1; }

}  // namespace qv
