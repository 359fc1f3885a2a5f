/*
 * Checks the small helpers beneath the frame code: checksums, the base64 coder, bounded buffers
 * and text functions. The checksums are compared with published check values and with a slow
 * bit-by-bit version, so an error in a faster method shows up at the length where it occurs. The
 * coder, buffer and text tests look mainly at the edges: empty or null input, output that is too
 * small, partial groups and counts beyond what is held. The tests share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/bounded_buffer.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/memtext.h"

namespace qv {
namespace {

const uint8_t* Ascii(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

TEST(Checksums, CheckValuesOf123456789) {
  const uint8_t* d = Ascii("123456789");
  EXPECT_EQ(Crc16(d, 9), 0x31C3);
  EXPECT_EQ(Crc32Mpeg2(d, 9), 0x0376E6E7u);
  EXPECT_EQ(Crc32(d, 9), 0xCBF43926u);
  EXPECT_EQ(Crc8(d, 9), 0xF4);
  EXPECT_EQ(Crc16(d, 0), 0);
  // Carrying on from the CRC of "1234" with the other five bytes must give the same value as one
  // pass over all nine.
  EXPECT_EQ(Crc16Update(Crc16(d, 4), d + 4, 5), 0x31C3);
}

// This holds when the CRC is appended high byte first and nothing is inverted at the end. Crc32 is
// left out because its final inversion breaks the rule.
TEST(Checksums, DataFollowedByItsOwnCrcGivesZero) {
  uint8_t d[13];
  std::memcpy(d, "123456789", 9);
  d[9] = 0x31;
  d[10] = 0xC3;
  EXPECT_EQ(Crc16(d, 11), 0);
  d[9] = 0xF4;
  EXPECT_EQ(Crc8(d, 10), 0);
  d[9] = 0x03, d[10] = 0x76, d[11] = 0xE6, d[12] = 0xE7;
  EXPECT_EQ(Crc32Mpeg2(d, 13), 0u);
}

// The standard definition, one bit at a time, most significant bit first.
uint32_t BitwiseCrc(const uint8_t* d, size_t n, int bits, uint32_t poly, uint32_t crc) {
  // Shifting a 32-bit one by 32 places is undefined in C++, so the mask for 32 bits is written
  // out.
  const uint32_t top = 1u << (bits - 1), mask = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
  for (size_t i = 0; i < n; ++i) {
    // Each byte enters at the top of the register, so bits must be at least 8.
    crc ^= uint32_t(d[i]) << (bits - 8);
    for (int b = 0; b < 8; ++b) crc = (crc & top ? crc << 1 ^ poly : crc << 1) & mask;
  }
  return crc;
}

TEST(Checksums, EveryLengthAndSplitMatchesTheBitwiseDefinition) {
  uint8_t d[70];
  // 37 is odd, so the 70 bytes all differ and a swapped or skipped byte changes the data.
  for (size_t i = 0; i < sizeof d; ++i) d[i] = uint8_t(i * 37 + 11);
  for (size_t n = 0; n <= sizeof d; ++n) {
    EXPECT_EQ(Crc16(d, n), BitwiseCrc(d, n, 16, 0x1021, 0)) << n;
    EXPECT_EQ(Crc32Mpeg2(d, n), BitwiseCrc(d, n, 32, 0x04C11DB7, 0xFFFFFFFF)) << n;
    for (size_t cut : {size_t(1), size_t(3), n / 2}) {
      // Without this check n - cut would wrap round to a huge length for short data.
      if (cut <= n) {
        EXPECT_EQ(Crc16Update(Crc16(d, cut), d + cut, n - cut), Crc16(d, n)) << n << "/" << cut;
      }
    }
  }
}

TEST(FrameCoder, EncodesGroupsMostSignificantBitsFirst) {
  char out[16] = {};
  const uint8_t zeros[3] = {0, 0, 0}, ones[3] = {0xFF, 0xFF, 0xFF};
  ASSERT_EQ(Encode64(out, zeros, 3, sizeof out), 4u);
  EXPECT_EQ(std::string(out, 4), "0000");
  // '=' is the digit 63 here, not padding as in common base64.
  ASSERT_EQ(Encode64(out, ones, 3, sizeof out), 4u);
  EXPECT_EQ(std::string(out, 4), "====");
  // 0x12 0x34 0x56 = 000100 100011 010001 010110 -> 4 Z H M
  const uint8_t mixed[3] = {0x12, 0x34, 0x56};
  ASSERT_EQ(Encode64(out, mixed, 3, sizeof out), 4u);
  EXPECT_EQ(std::string(out, 4), "4ZHM");
}

TEST(FrameCoder, EncodeRefusesEmptyInputAndSmallOutput) {
  char out[8];
  const uint8_t data[6] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(Encode64(out, data, 0, sizeof out), 0u);
  // Four bytes need two groups of three, the second one filled up, and so 8 characters; with room
  // for 7 nothing is reported as written.
  EXPECT_EQ(Encode64(out, data, 4, 7), 0u);  // needs 8 characters
  EXPECT_EQ(Encode64(out, data, 4, 8), 8u);
}

TEST(FrameCoder, DecodeReportsWhereTheTextEnds) {
  uint8_t out[8];
  bool ended = true;
  // The result counts groups of four characters, while ended tells whether a character outside the
  // alphabet stopped the text.
  EXPECT_EQ(Decode64(out, "0000\n", 5, ended), 1u);
  EXPECT_TRUE(ended);
  EXPECT_EQ(Decode64(out, "0000", 4, ended), 1u);
  EXPECT_FALSE(ended);
  EXPECT_EQ(Decode64(out, "4ZHM4Z", 6, ended), 1u);  // a partial group may still be arriving
  EXPECT_FALSE(ended);
  EXPECT_EQ(out[0], 0x12);
  EXPECT_EQ(out[2], 0x56);
  EXPECT_EQ(Decode64(out, "00\n000", 6, ended), 0u);  // bad character inside the group
  EXPECT_TRUE(ended);
}

TEST(FrameCoder, RoundTripOfEveryByteValue) {
  uint8_t data[258] = {};
  for (int i = 0; i < 256; ++i) data[i] = uint8_t(i);
  char text[344];
  // 255 bytes are 85 full groups, so 85 * 4 = 340 characters and no filling that could blur the
  // comparison.
  ASSERT_EQ(Encode64(text, data, 255, sizeof text), 340u);
  uint8_t back[255];
  bool ended;
  ASSERT_EQ(Decode64(back, text, 340, ended), 85u);
  EXPECT_EQ(std::memcmp(back, data, 255), 0);
}

TEST(BoundedBuffers, AppendTakesWhatFitsAndConsumeMovesDown) {
  uint8_t area[8];
  std::memset(area, 0xEE, sizeof area);
  BoundedBuffer b{area, 8, 0};
  EXPECT_EQ(AppendBuffer(b, Ascii("abcdef"), 6), 6u);
  EXPECT_EQ(area[6], 0);  // the byte behind is kept at 0
  // Only two of the four bytes fit behind the six held; the rest is dropped and the result says
  // how many were taken.
  EXPECT_EQ(AppendBuffer(b, Ascii("ghij"), 4), 2u);
  EXPECT_EQ(b.count, 8);
  EXPECT_EQ(AppendBuffer(b, nullptr, 3), 0u);
  // The result is what remains, 8 - 3 = 5, and not the number removed.
  EXPECT_EQ(ConsumeBuffer(b, 3), 5u);
  EXPECT_EQ(std::memcmp(area, "defgh", 5), 0);
  EXPECT_EQ(area[5], 0);
  EXPECT_EQ(ConsumeBuffer(b, 0), 5u);
  EXPECT_EQ(ConsumeBuffer(b, 6), 5u);  // more than held: nothing happens
}

TEST(BoundedBuffers, CutRemovesInsideAndZeroFillsTheTail) {
  uint8_t area[8] = {'a', 'b', 'c', 'd', 'e', 'f', 0, 0};
  size_t count = 6;
  // Two bytes go from offset 1, "bc", and "def" moves up behind the "a". Here the result is the
  // number removed.
  EXPECT_EQ(CutBuffer(area, 8, count, 1, 2), 2u);
  EXPECT_EQ(count, 4u);
  EXPECT_EQ(std::memcmp(area, "adef\0\0\0\0", 8), 0);
  EXPECT_EQ(CutBuffer(area, 8, count, 2, 7), 2u);  // fewer held behind the offset
  EXPECT_EQ(count, 2u);
  EXPECT_EQ(CutBuffer(area, 8, count, 5, 1), 0u);  // offset behind the count
  EXPECT_EQ(CutBuffer(area, 8, count, 0, 9), 0u);  // more than the capacity
  EXPECT_EQ(count, 2u);
}

TEST(MemText, NullTolerantHelpers) {
  EXPECT_EQ(StrLen(nullptr), 0);
  EXPECT_EQ(StrNLen("abcdef", 4), 4u);
  EXPECT_FALSE(MemEqual(nullptr, "a", 1));
  EXPECT_TRUE(MemEqual("abc", "abd", 2));
  char dest[4] = {'x', 'x', 'x', 'x'};
  // A null source copies nothing, and the returned pointer has not moved.
  EXPECT_EQ(CopyBytes(dest, nullptr, 2), reinterpret_cast<uint8_t*>(dest));
  EXPECT_EQ(CopyText(dest, "ab"), 2u);
  EXPECT_EQ(dest[2], 'x');  // no terminator copied
}

TEST(MemText, HexAndDecimalTexts) {
  char out[8] = {};
  const uint8_t bytes[2] = {0x0A, 0xF3};
  EXPECT_EQ(HexEncode(out, bytes, 2), out + 4);
  EXPECT_EQ(std::string(out, 4), "0AF3");
  struct Case {
    uint16_t value;
    const char* text;
  } cases[] = {{0, "0"}, {7, "7"}, {255, "255"}, {65535, "65535"}};
  for (const Case& c : cases) {
    // No terminator is written, so the returned end is the only way to know the text's length.
    char* end = ByteToDec(out, c.value);
    EXPECT_EQ(std::string(out, end), c.text);
  }
}

TEST(MemText, FindTextLowersRemaining) {
  const uint8_t* data = Ascii("xxAUTHyy");
  size_t remaining = 8;
  EXPECT_EQ(FindText(data, remaining, "AUTH"), data + 2);
  // On a match, remaining counts the bytes behind the found text: 8 - 2 - 4 = 2. Without one it
  // stays as it was.
  EXPECT_EQ(remaining, 2u);
  remaining = 8;
  EXPECT_EQ(FindText(data, remaining, "NONE"), nullptr);
  EXPECT_EQ(remaining, 8u);
}

}  // namespace
}  // namespace qv
