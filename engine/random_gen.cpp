#include "engine/random_gen.h"

#include "engine/byte_order.h"
#include "engine/device_time.h"

namespace qv {

uint32_t LfsrStep(uint32_t x, uint8_t n) {
  int steps = n + 1;
  // While x keeps a bit at 13 or above, none of the next 14 steps starts
  // from 0 and their new bits come from bits 1..17 of x: take them at once.
  constexpr int kChunk = 14;
  while (steps > 0 && (x >> 13) != 0) {
    const int k = steps < kChunk ? steps : kChunk;
    const uint32_t fresh = ((x >> 1) ^ (x >> 4)) & ((1u << k) - 1);
    x = (x >> k) | (fresh << (32 - k));
    steps -= k;
  }
  for (; steps > 0; --steps) {
    if (x == 0) x = 0x80000000;
    const uint32_t top = ((x >> 1) ^ (x >> 4)) & 1;
    x = (x >> 1) | (top << 31);
  }
  return x;
}

void InitRandom(QVDRV_Security_t& security, const QVDRV_KeyTable_t* keyTable) {
  security.KeyTable = keyTable;
  security.Lfsr = kLfsrSeed;
  security.SecFlags = kSecStirring;
  for (int i = 0; i < 4; ++i) NextRandom(security);
}

void NextRandom(QVDRV_Security_t& security) {
  if (!(security.SecFlags & kSecStirring)) return;
  const uint32_t a = LfsrStep(security.Lfsr, 1);
  const uint32_t m = uint32_t(MsOfDay(0, security.Clock));
  const uint32_t c = LfsrStep(a, uint8_t(m & 15));
  const uint32_t slot = security.SecFlags & kSecRingSlotMask;
  PutBe32(security.RandomRing + slot * 4, c ^ m ^ a);
  security.SecFlags = (security.SecFlags & ~kSecRingSlotMask) | ((slot + 1) & kSecRingSlotMask);
  security.Lfsr = c;
}

}  // namespace qv
