/*
 * Computes the checksums from tables built at compile time. The 16-bit CRC and the MPEG-2 CRC take
 * eight bytes per step through sliced tables and finish the remaining bytes singly; the other two
 * go byte by byte. A null pointer counts as empty input whatever the length.
 */
#include "engine/crc.h"

#include <array>

namespace qv {
namespace {

template <typename T, int Bits>
constexpr std::array<T, 256> MsbFirstTable(T poly) {
  std::array<T, 256> t{};
  for (int i = 0; i < 256; ++i) {
    T c = T(T(i) << (Bits - 8));
    // A set top bit means the polynomial divides at this step, so it is folded in after the shift.
    // For poly 0x1021, entry 1 becomes 0x1021 itself.
    for (int b = 0; b < 8; ++b) c = (c & T(T(1) << (Bits - 1))) ? T((c << 1) ^ poly) : T(c << 1);
    t[i] = c;
  }
  return t;
}

constexpr std::array<uint32_t, 256> ReflectedTable(uint32_t poly) {
  std::array<uint32_t, 256> t{};
  for (uint32_t i = 0; i < 256; ++i) {
    uint32_t c = i;
    for (int b = 0; b < 8; ++b) c = (c & 1) ? (c >> 1) ^ poly : c >> 1;
    t[i] = c;
  }
  return t;
}

// Tables for eight bytes at a time: entry k of a byte is its CRC followed by
// k zero bytes.
template <typename T, int Bits>
constexpr std::array<std::array<T, 256>, 8> MsbFirstSlices(T poly) {
  std::array<std::array<T, 256>, 8> t{};
  t[0] = MsbFirstTable<T, Bits>(poly);
  // Each slice pushes one more zero byte through the previous one. With poly 0x1021, t[1][1] is
  // 0x2100 ^ t[0][0x10] = 0x2100 ^ 0x1231 = 0x3331.
  for (int k = 1; k < 8; ++k)
    for (int i = 0; i < 256; ++i) t[k][i] = T(T(t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> (Bits - 8)]);
  return t;
}

constexpr auto kCrc16Slices = MsbFirstSlices<uint16_t, 16>(0x1021);
constexpr auto& kCrc16Table = kCrc16Slices[0];
constexpr auto kCrc8Table = MsbFirstTable<uint8_t, 8>(0x07);
constexpr auto kCrc32Mpeg2Slices = MsbFirstSlices<uint32_t, 32>(0x04C11DB7);
constexpr auto& kCrc32Mpeg2Table = kCrc32Mpeg2Slices[0];
constexpr auto kCrc32Table = ReflectedTable(0xEDB88320);

}  // namespace

uint16_t Crc16Update(uint16_t crc, const uint8_t* data, size_t n) {
  if (!data) return crc;
  const auto& t = kCrc16Slices;
  size_t i = 0;
  // The 16-bit state overlaps just the first two bytes; the other six are looked up unmixed. Byte
  // 0 has seven bytes behind it, hence t[7].
  for (; i + 8 <= n; i += 8)
    crc = uint16_t(t[7][(crc >> 8) ^ data[i]] ^ t[6][(crc & 0xFF) ^ data[i + 1]] ^ t[5][data[i + 2]] ^
                   t[4][data[i + 3]] ^ t[3][data[i + 4]] ^ t[2][data[i + 5]] ^ t[1][data[i + 6]] ^ t[0][data[i + 7]]);
  for (; i < n; ++i) crc = uint16_t((crc << 8) ^ kCrc16Table[((crc >> 8) ^ data[i]) & 0xFF]);
  return crc;
}

uint16_t Crc16(const uint8_t* data, size_t n) { return Crc16Update(0, data, n); }

uint8_t Crc8(const uint8_t* data, size_t n) {
  uint8_t crc = 0;
  if (!data) return crc;
  for (size_t i = 0; i < n; ++i) crc = kCrc8Table[crc ^ data[i]];
  return crc;
}

uint32_t Crc32Mpeg2(const uint8_t* data, size_t n) {
  uint32_t crc = 0xFFFFFFFF;
  if (!data) return crc;
  const auto& t = kCrc32Mpeg2Slices;
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    // The whole 32-bit state is folded into the first four bytes, the first byte being the most
    // significant.
    crc ^= uint32_t(data[i]) << 24 | uint32_t(data[i + 1]) << 16 | uint32_t(data[i + 2]) << 8 | data[i + 3];
    crc = t[7][crc >> 24] ^ t[6][crc >> 16 & 0xFF] ^ t[5][crc >> 8 & 0xFF] ^ t[4][crc & 0xFF] ^ t[3][data[i + 4]] ^
          t[2][data[i + 5]] ^ t[1][data[i + 6]] ^ t[0][data[i + 7]];
  }
  for (; i < n; ++i) crc = (crc << 8) ^ kCrc32Mpeg2Table[((crc >> 24) ^ data[i]) & 0xFF];
  return crc;
}

uint32_t Crc32(const uint8_t* data, size_t n) {
  uint32_t crc = 0xFFFFFFFF;
  if (data)
    for (size_t i = 0; i < n; ++i) crc = (crc >> 8) ^ kCrc32Table[(crc ^ data[i]) & 0xFF];
  // Empty or null input cancels to 0 here, whereas Crc32Mpeg2 has no final XOR and returns
  // 0xFFFFFFFF.
  return crc ^ 0xFFFFFFFF;
}

}  // namespace qv
