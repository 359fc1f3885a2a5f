/*
 * Checks the coders that unpack compressed columns of point data into big-endian values. Most
 * tests are tables: Check passes a row to Decode, which runs the coder on a ByteCursor, then
 * compares the values and the number of bytes consumed. The byte count matters because columns
 * follow one another in a block, so a coder that stops early or late would spoil the next one. The
 * last two tests cover the fill and plane helpers and input that ends too soon.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/byte_order.h"
#include "engine/point_coders.h"

namespace qv {
namespace {

using Bytes = std::vector<uint8_t>;
using Coder = const uint8_t* (*)(uint8_t*, ByteCursor&, size_t);

// What a coder did: the values written, how far the cursor moved, and whether it returned a
// pointer rather than null.
struct Decoded {
  std::vector<uint32_t> values;
  size_t consumed;
  bool ok;
};

// Runs a coder over the input and reads the values back big-endian.
Decoded Decode(Coder coder, const Bytes& in, size_t count, int width) {
  // The extra byte keeps the buffer from being empty at count 0, so the coder gets a real pointer.
  std::vector<uint8_t> out(count * width + 1, 0);
  ByteCursor cur(in.data(), in.size());
  const uint8_t* end = coder(out.data(), cur, count);
  // Consumed bytes are taken from the cursor, since the returned pointer is only tested for null.
  Decoded d{{}, size_t(cur.pos - in.data()), end != nullptr};
  for (size_t i = 0; i < count; ++i) {
    uint32_t v = 0;
    for (int j = 0; j < width; ++j) v = v << 8 | out[i * width + j];
    d.values.push_back(v);
  }
  return d;
}

struct Case {
  const char* name;
  Coder coder;
  int width;
  Bytes in;
  std::vector<uint32_t> values;
  size_t consumed;
};

void Check(const Case& c) {
  // The packed data does not hold the number of values; the caller has to know it, and here it is
  // the size of the expected list.
  const Decoded d = Decode(c.coder, c.in, c.values.size(), c.width);
  EXPECT_TRUE(d.ok) << c.name;
  EXPECT_EQ(d.values, c.values) << c.name;
  EXPECT_EQ(d.consumed, c.consumed) << c.name;
}

TEST(PointCoders, Repeats) {
  // Two equal bytes are followed by a count of further copies: 7, 7, 2 means four sevens. A count
  // of 200 is cut at the end of the column. A pair that ends the column still has its count byte,
  // which must be consumed.
  const Case cases[] = {
      {"run of four", UnpackRepeats, 1, {7, 7, 2, 9}, {7, 7, 7, 7, 9}, 4},
      {"count cut to the column", UnpackRepeats, 1, {5, 5, 200}, {5, 5, 5, 5}, 3},
      {"final pair keeps its count byte", UnpackRepeats, 1, {1, 4, 4, 0}, {1, 4, 4}, 4},
      {"no runs", UnpackRepeats, 1, {1, 2, 3}, {1, 2, 3}, 3},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, Col8) {
  // A mode byte comes first, then the first value, then deltas. 0x1B holds the 2-bit codes 0, 1,
  // 2, 3: in two's complement 0, +1, -2, -1, so 10 gives 10, 11, 9, 8. The non-negative mode adds
  // them as they are, and the negative mode subtracts 4 from each. An incomplete last byte is
  // right-aligned: 0x07 for two deltas is 1 and -1.
  const Case cases[] = {
      {"all equal", UnpackCol8, 1, {0x80, 12}, {12, 12, 12, 12}, 2},
      {"run-coded", UnpackCol8, 1, {0x02, 3, 3, 1, 4}, {3, 3, 3, 4}, 5},
      {"2-bit two's complement", UnpackCol8, 1, {0x04, 10, 0x1B}, {10, 10, 11, 9, 8}, 3},
      {"2-bit non-negative", UnpackCol8, 1, {0x14, 10, 0x1B}, {10, 10, 11, 13, 16}, 3},
      {"2-bit negative", UnpackCol8, 1, {0x24, 10, 0x1B}, {10, 6, 3, 1, 0}, 3},
      {"2-bit last group right-aligned", UnpackCol8, 1, {0x04, 10, 0x07}, {10, 11, 10}, 3},
      {"4-bit two's complement", UnpackCol8, 1, {0x00, 100, 0x7F, 0x80}, {100, 107, 106, 98, 98}, 4},
      {"4-bit last delta in the low nibble", UnpackCol8, 1, {0x10, 100, 0x12, 0x03}, {100, 101, 103, 106}, 4},
      {"5-bit stream", UnpackCol8, 1, {0x01, 50, 0x1F, 0xDF, 0x00}, {50, 53, 52, 67, 51}, 5},
      {"8-bit wrap", UnpackCol8, 1, {0x14, 255, 0x01}, {255, 0}, 3},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, FlagCol) {
  // In the nibble mode only the high half changes and the low half stays that of the first value:
  // 0x35 with A, B, C gives 0xA5, 0xB5, 0xC5. An odd last nibble lies in the low half.
  const Case cases[] = {
      {"all equal", UnpackFlagCol, 1, {0x80, 0xA5}, {0xA5, 0xA5, 0xA5}, 2},
      {"run-coded", UnpackFlagCol, 1, {0x20, 9, 9, 1}, {9, 9, 9}, 4},
      {"high nibbles", UnpackFlagCol, 1, {0x00, 0x35, 0xAB, 0x0C}, {0x35, 0xA5, 0xB5, 0xC5}, 4},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, Col16) {
  // From 16 bits up the first value comes before the mode byte. Low bytes of the deltas are stored
  // together, then their high parts: 0x4E is 1, 0, -1, -2, so 5000 + 256 + 16 = 5272 and, two
  // values later, 5304 - 256 + 48 = 5096. In the non-negative mode the third part counts as 3,
  // giving 5304 + 768 + 48 = 6120.
  const Case cases[] = {
      {"all equal", UnpackCol16, 2, {0x12, 0x34, 0x02}, {0x1234, 0x1234, 0x1234}, 3},
      {"absolute planes", UnpackCol16, 2, {0x01, 0x02, 0x04, 0x03, 0x05, 0x04, 0x06}, {0x0102, 0x0304, 0x0506}, 7},
      {"5-bit stream", UnpackCol16, 2, {0x00, 0x00, 0x08, 0xF8}, {0, 0xFFFF}, 4},
      {"base byte", UnpackCol16, 2, {0x03, 0xE8, 0x01, 5, 10}, {1000, 1005, 1015}, 5},
      {"base byte, negative", UnpackCol16, 2, {0x03, 0xE8, 0x81, 0x05}, {1000, 749}, 4},
      {"2-bit high parts",
       UnpackCol16,
       2,
       {0x13, 0x88, 0x11, 0x10, 0x20, 0x30, 0x40, 0x4E},
       {5000, 5272, 5304, 5096, 4648},
       8},
      {"2-bit high parts, non-negative",
       UnpackCol16,
       2,
       {0x13, 0x88, 0x51, 0x10, 0x20, 0x30, 0x40, 0x4E},
       {5000, 5272, 5304, 6120, 6696},
       8},
      {"4-bit parts without a base", UnpackCol16, 2, {0x00, 0x0A, 0x20, 0x3F}, {10, 13, 12}, 4},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, Col24) {
  // Sums are kept to 24 bits: 0xFFFFFF + 2 wraps to 1. With 4-bit high parts, 0x12 and the low
  // bytes 1 and 2 give the deltas 0x101 and 0x202.
  const Case cases[] = {
      {"all equal", UnpackCol24, 3, {0x01, 0x02, 0x03, 0x03}, {0x010203, 0x010203}, 4},
      {"4-bit high parts", UnpackCol24, 3, {0x00, 0x00, 0x10, 0x81, 0x01, 0x02, 0x12}, {0x10, 0x111, 0x313}, 7},
      {"no base: unchanged", UnpackCol24, 3, {0x00, 0x00, 0x07, 0x00}, {7, 7, 7}, 4},
      {"two base bytes", UnpackCol24, 3, {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x02}, {0xFFFFFF, 0x000001}, 6},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, CoordCol) {
  // The same byte 0xF0 is -16 in the mode that takes 256 off and +240 in the non-negative one. In
  // the 10-bit form the part 2 is negative: -2 * 256 + 0 takes 1024 to 512.
  const Case cases[] = {
      {"repeat consumes five bytes", UnpackCoordCol, 4, {0x12, 0x34, 0x56, 0x78, 0x03}, {0x12345678, 0x12345678}, 5},
      {"signed 2-byte deltas", UnpackCoordCol, 4, {0, 0, 1, 0, 0x01, 0xFF, 0xFF, 0x00, 0x10}, {256, 255, 271}, 9},
      {"base minus 256", UnpackCoordCol, 4, {0, 0, 1, 0, 0x80, 0xF0}, {256, 240}, 6},
      {"non-negative base", UnpackCoordCol, 4, {0, 0, 1, 0, 0x40, 0xF0}, {256, 496}, 6},
      {"2-bit parts, 10-bit deltas", UnpackCoordCol, 4, {0, 0, 4, 0, 0x20, 0x00, 0x02}, {1024, 512}, 7},
      {"delta planes", UnpackCoordCol, 4, {0, 0, 1, 0, 0x11, 0x00, 0xFF, 0x01, 0xFE}, {256, 257, 255}, 9},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, TimeCol) {
  // High parts are unsigned here, unlike in the coordinates: 0x09 holds 2 and 1, so the deltas are
  // 0x201 and 0x102 and the last value is 0x303.
  const Case cases[] = {
      {"repeat", UnpackTimeCol, 4, {0, 1, 0, 0, 0x04}, {65536, 65536, 65536}, 5},
      {"absolute planes", UnpackTimeCol, 4, {0, 0, 0, 1, 0x20, 0x11, 0x22, 0x33, 0x44}, {1, 0x11223344}, 9},
      {"delta planes", UnpackTimeCol, 4, {0, 0, 0, 0, 0x12, 0x00, 0x01, 0x05, 0x00}, {0, 5, 261}, 9},
      {"base byte", UnpackTimeCol, 4, {0, 0, 0, 10, 0x01, 1, 2}, {10, 11, 13}, 7},
      {"2-bit parts", UnpackTimeCol, 4, {0, 0, 0, 0, 0x41, 1, 2, 0x09}, {0, 0x201, 0x303}, 8},
      {"4-bit parts", UnpackTimeCol, 4, {0, 0, 0, 0, 0x81, 1, 2, 0x12}, {0, 0x101, 0x303}, 8},
  };
  for (const Case& c : cases) Check(c);
}

TEST(PointCoders, RecordsFillsAndPlanes) {
  // The record is followed by one byte that is consumed and not copied, 0xEE, so only 0x42 is
  // left.
  const Bytes record = {1, 2, 3, 4, 5, 0xEE, 0x42};
  std::vector<uint8_t> out(15);
  ByteCursor cur(record.data(), record.size());
  ASSERT_NE(RepeatRecord5(out.data(), cur, 3), nullptr);
  EXPECT_EQ(cur.Left(), 1u);  // one record and one skipped byte
  EXPECT_EQ(out, (std::vector<uint8_t>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));

  // All the high bytes come first, then all the low ones; value i is built from bytes i and i + 3.
  const uint8_t planes[] = {0x11, 0x22, 0x33, 0xAA, 0xBB, 0xCC};
  uint8_t values[6];
  InterleaveBytes(values, 2, planes, 3);
  EXPECT_EQ(GetBe16(values), 0x11AA);
  EXPECT_EQ(GetBe16(values + 4), 0x33CC);

  uint8_t fill[8];
  FillCol32(fill, 0x01020304, 2);
  EXPECT_EQ(GetBe32(fill + 4), 0x01020304u);
  FillCol24(fill, 0xABCDEF, 2);
  EXPECT_EQ(GetBe24(fill + 3), 0xABCDEFu);
}

TEST(PointCoders, InputThatEndsEarlyFailsWithoutReadingPastIt) {
  struct Short {
    Coder coder;
    int width;
    Bytes in;
    size_t count;
  } cases[] = {
      {UnpackRepeats, 1, {7, 7}, 4},
      {UnpackCol8, 1, {0x04, 10}, 5},
      {UnpackCol16, 2, {0x01}, 2},
      {UnpackCol24, 3, {0, 0, 1, 0x82}, 3},
      {UnpackCoordCol, 4, {0, 0, 0, 1, 0x12, 0}, 3},
      {UnpackTimeCol, 4, {0, 0, 0, 1}, 2},
      {RepeatRecord16, 16, Bytes(16, 1), 2},
  };
  for (const Short& c : cases) {
    const Decoded d = Decode(c.coder, c.in, c.count, c.width);
    EXPECT_FALSE(d.ok);
    // The cursor must not run past the end even when the coder fails.
    EXPECT_LE(d.consumed, c.in.size());
  }
  // The plane codings refuse more values than a block holds.
  Bytes many(600, 0);
  // Index 4 is the mode byte behind the 4-byte first value, and 0x20 selects the absolute planes.
  many[4] = 0x20;
  EXPECT_FALSE(Decode(UnpackTimeCol, many, kMaxBlockPoints + 1, 4).ok);
  // A count of 0 reads nothing.
  EXPECT_EQ(Decode(UnpackCol16, {1, 2, 3}, 0, 2).consumed, 0u);
}

}  // namespace
}  // namespace qv
