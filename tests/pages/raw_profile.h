// Profiles for the unchanged-save checks: every byte drawn from the seed,
// nothing made consistent, so a page that rewrites what it did not edit
// shows in the bytes; only the fields wider than their wire slot keep to
// what the wire carries (a wider value is refused by its page).
#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/profile.h"

namespace pages_test {

// Cuts the fields wider than their place on the wire to what a controller
// can send: MinInterval to its byte, the settings word's fields to their bits.
inline void KeepToTheWire(qv::QVDRV_Profile_t& p) {
  p.MinInterval &= 0xFF;
  p.AnswerRing &= 7;
  p.AudioAux &= 7;
  p.Melody &= 15;
  p.MicLevel &= 7;
  p.SpeakerLevel &= 7;
  p.EchoAttenuation &= 7;
  p.EchoMode &= 3;
  p.VoicePhoneIntl &= 1;
  p.MainProtocol &= 1;
  p.ReportsOnConnect &= 1;
  p.AuxProtocol &= 1;
}

// Every byte drawn from the seed, nothing cut.
inline qv::QVDRV_Profile_t RandomBytes(uint32_t seed) {
  qv::QVDRV_Profile_t p;
  std::mt19937 random(seed);
  auto* bytes = reinterpret_cast<uint8_t*>(&p);
  for (size_t i = 0; i < sizeof p; ++i) bytes[i] = static_cast<uint8_t>(random());
  return p;
}

inline qv::QVDRV_Profile_t RawProfile(uint32_t seed) {
  qv::QVDRV_Profile_t p = RandomBytes(seed);
  KeepToTheWire(p);
  return p;
}

// The profile's bytes, to compare whole records.
inline std::vector<uint8_t> Bytes(const qv::QVDRV_Profile_t& p) {
  const auto* b = reinterpret_cast<const uint8_t*>(&p);
  return {b, b + sizeof p};
}

inline const std::vector<uint32_t> kRawSeeds = {1, 2, 3, 77, 4242};

}  // namespace pages_test
