/*
 * Makes repeatable report points: a point depends only on its index and the seed, so any one can
 * be computed again without the ones before it. Mix scrambles the two into a number whose
 * overlapping bit ranges fill most fields, while event, time, first counter and an3 follow the
 * index.
 */
#include "emulator/point_generator.h"

#include "engine/device_time.h"

namespace qv::emu {

uint32_t GeneratorStartSeconds() {
  const QVDRV_DateTime_t start{2024, 1, 1, 0, 0, 0, 0};
  return DateToSecs(start);
}

namespace {

uint32_t Mix(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return x;
}

// Seconds from the first point to point index: steps of 1..90 s, and two
// days more at every 500th point.
uint32_t OffsetOf(uint32_t index) {
  // A run of 90 steps lasts 90 * 91 / 2 = 4095 s. Point 500 lies 5 runs and 50 steps on: 20475 +
  // 1275 s, plus 172800 s for the first two-day gap, 194550 s in all.
  const uint32_t whole = index / 90, part = index % 90;
  uint32_t s = whole * (90 * 91 / 2) + part * (part + 1) / 2;
  s += (index / 500) * 2 * 86400;
  return s;
}

}  // namespace

EmuPoint GeneratedPoint(uint32_t index, uint32_t seed) {
  const uint32_t r = Mix(index * 2654435761u + seed);
  EmuPoint p;
  p.event = static_cast<uint8_t>((index % 32) << 2);  // the code sits in bits 2..6
  p.status = static_cast<uint8_t>(r);
  p.latitude = 55.0 + (r % 100000) / 100000.0;
  p.longitude = 37.0 + ((r >> 8) % 100000) / 100000.0;
  p.seconds = GeneratorStartSeconds() + OffsetOf(index);
  // The magnitude stays below 800, clear of the sign in bit 13.
  p.altitudeWord = static_cast<uint16_t>((r >> 3) % 800 | ((r & 0x40) ? 0x2000 : 0));
  p.courseHalf = static_cast<uint8_t>((r >> 5) % 180);
  p.speed = static_cast<uint8_t>((r >> 9) % 140);
  p.counters = {index & 0xFFFFFF, (r >> 4) & 0xFFFFFF, 0};
  p.an1 = static_cast<uint8_t>(r >> 12);
  p.an2 = static_cast<uint8_t>(r >> 20);
  p.an3 = static_cast<uint8_t>(index);
  p.inputs = static_cast<uint8_t>((r >> 13) & 0x1F);
  p.outputs = static_cast<uint8_t>((r >> 18) & 0x1F);
  p.lls1 = static_cast<uint16_t>(r % 1024);
  p.lls2 = static_cast<uint16_t>((r >> 10) % 1024);
  p.lls3 = static_cast<uint16_t>((r >> 20) % 1024);
  for (size_t i = 0; i < p.card.size(); ++i) p.card[i] = static_cast<uint8_t>(Mix(r + static_cast<uint32_t>(i)));
  return p;
}

std::vector<EmuPoint> GeneratePoints(uint32_t count, uint32_t seed) {
  std::vector<EmuPoint> points;
  points.reserve(count);
  for (uint32_t i = 0; i < count; ++i) points.push_back(GeneratedPoint(i, seed));
  return points;
}

}  // namespace qv::emu
