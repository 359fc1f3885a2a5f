// Profiles for the unchanged-save checks: every byte drawn from the seed,
// nothing made consistent, so a page that rewrites what it did not edit
// shows in the bytes; only MinInterval keeps to the one byte the wire
// carries (a wider one is refused by the recording pages).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/profile.h"

namespace pages_test {

inline qv::QVDRV_Profile_t RawProfile(uint32_t seed) {
  qv::QVDRV_Profile_t p;
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(random());
  p.MinInterval &= 0xFF;
  return p;
}

// The profile's bytes, to compare whole records.
inline std::vector<uint8_t> Bytes(const qv::QVDRV_Profile_t& p) {
  const auto* b = reinterpret_cast<const uint8_t*>(&p);
  return {b, b + sizeof p};
}

inline const std::vector<uint32_t> kRawSeeds = {1, 2, 3, 77, 4242};

}  // namespace pages_test
