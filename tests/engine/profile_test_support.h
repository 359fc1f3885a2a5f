// Shared helpers of the profile tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/byte_order.h"
#include "engine/profile.h"

namespace qv::profile_test {

using Bytes = std::vector<uint8_t>;

inline uint8_t* Raw(QVDRV_Profile_t& p) { return reinterpret_cast<uint8_t*>(&p); }
inline const uint8_t* Raw(const QVDRV_Profile_t& p) { return reinterpret_cast<const uint8_t*>(&p); }

template <typename T>
Bytes BytesOf(const T& record) {
  const auto* b = reinterpret_cast<const uint8_t*>(&record);
  return Bytes(b, b + sizeof(T));
}

inline uint32_t Word(const QVDRV_Profile_t& p, size_t offset) { return GetLe32(Raw(p) + offset); }
inline void SetWord(QVDRV_Profile_t& p, size_t offset, uint32_t v) { PutLe32(Raw(p) + offset, v); }

inline void Fill(QVDRV_Profile_t& p, uint8_t value) { std::memset(&p, value, sizeof p); }

inline void FillRandom(void* area, size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  auto* b = static_cast<uint8_t*>(area);
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(gen());
}

template <size_t N>
void SetText(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  std::memcpy(field, text, std::strlen(text));
}

// A value that the compiler cannot see, for filling bit fields with ones.
inline uint32_t Ones() {
  static volatile uint32_t ones = 0xFFFFFFFF;
  return ones;
}

}  // namespace qv::profile_test
