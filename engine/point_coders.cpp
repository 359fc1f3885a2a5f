/*
 * Expands packed columns into plain arrays of big-endian values. A coder reads a mode byte,
 * usually behind a full first value, and rebuilds the rest from a repeat, run-coded bytes or
 * deltas added to the value before. The mode bits are tested in a fixed order, so an earlier test
 * wins when several are set. Running out of input is remembered in the cursor and reported by the
 * final Result, by which time part of out may already be written.
 */
#include "engine/point_coders.h"

#include <algorithm>
#include <cstring>

namespace qv {
namespace {

// A width of 0 reads nothing and gives 0, which the coders use for deltas held entirely in the
// part bits.
uint32_t ReadBe(ByteCursor& in, int width) {
  uint32_t v = 0;
  for (int i = 0; i < width; ++i) v = v << 8 | in.U8();
  return v;
}

void PutBe(uint8_t* out, uint32_t v, int width) {
  for (int i = width - 1; i >= 0; --i) {
    out[i] = uint8_t(v);
    v >>= 8;
  }
}

// Masks to the given bits, then flips and subtracts the sign bit: with 5 bits, 0x1F gives 15 - 16
// = -1 in wrapping arithmetic. The early return keeps the shift count in range.
uint32_t SignExtend(uint32_t v, int bits) {
  if (bits <= 0 || bits >= 32) return bits <= 0 ? 0 : v;
  const uint32_t sign = 1u << (bits - 1);
  v &= (sign << 1) - 1;
  return (v ^ sign) - sign;
}

// n deltas of width base bytes each. With 2- or 4-bit high parts the deltas
// come in groups (4 or 2) whose base bytes are followed by one byte of parts,
// the first part in the top bits; a last, shorter group holds its parts
// right-aligned.
template <typename Use>
void GroupedDeltas(ByteCursor& in, size_t n, int width, int partBits, Use use) {
  // 2-bit parts give groups of 4, 4-bit parts groups of 2. Without parts each delta stands alone
  // and no part byte is read. The base array has room for the largest group.
  const size_t group = partBits ? size_t(8 / partBits) : 1;
  const uint32_t partMask = (1u << partBits) - 1;
  uint32_t base[4];
  for (size_t done = 0; done < n && !in.failed;) {
    const size_t k = std::min(group, n - done);
    for (size_t j = 0; j < k; ++j) base[j] = ReadBe(in, width);
    const uint8_t parts = partBits ? in.U8() : 0;
    // The shift depends on k, the real size of the group: four 2-bit parts sit at shifts 6, 4, 2,
    // 0, but a last group of three at 4, 2, 0.
    for (size_t j = 0; j < k; ++j) use(base[j], (parts >> (partBits * (k - 1 - j))) & partMask);
    done += k;
  }
}

// n 5-bit two's complement deltas in one bit stream, most significant bit first.
template <typename Use>
void FiveBitDeltas(ByteCursor& in, size_t n, Use use) {
  uint32_t acc = 0;
  int bits = 0;
  for (size_t i = 0; i < n; ++i) {
    if (bits < 5) {
      // At most 4 bits are left over before a byte is added, so 16 bits are ample. Unused bits of
      // the last byte are dropped and the next column starts on a whole byte: three deltas take 15
      // bits, hence two bytes.
      acc = (acc << 8 | in.U8()) & 0xFFFF;
      bits += 8;
    }
    bits -= 5;
    use(SignExtend(acc >> bits, 5));
  }
}

// Applies deltas to the value before each, starting from first.
struct Accumulator {
  uint8_t* out;
  int width;
  // Limits the sum to the column's width, which also makes negative deltas work: 5 + 0xFFFFFFFE
  // under 0xFFFF is 3. The caller writes value 0 itself, so index starts at 1.
  uint32_t mask;
  uint32_t value;
  size_t index = 1;
  void Add(uint32_t delta) {
    value = (value + delta) & mask;
    PutBe(out + index++ * width, value, width);
  }
};

// Width 4 is a case of its own because shifting a 32-bit value by 32 is undefined.
constexpr uint32_t MaskOf(int width) { return width >= 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1; }

void Fill(uint8_t* out, uint32_t value, int width, size_t count) {
  for (size_t i = 0; i < count; ++i) PutBe(out + i * width, value, width);
}

// The run-coded plane area of count - 1 values of width bytes.
bool ReadPlanes(ByteCursor& in, uint8_t* planes, int width, size_t count) {
  // The callers' stack buffers are sized for kMaxBlockPoints, so a larger count is refused before
  // anything is unpacked. The count must be at least 1 here, as count - 1 would wrap; callers
  // return early on 0.
  if (count > kMaxBlockPoints) {
    in.failed = true;
    return false;
  }
  UnpackRepeats(planes, in, size_t(width) * (count - 1));
  return !in.failed;
}

// Plane j holds byte j of all values, most significant first, so the bytes of one value lie a
// whole plane apart.
uint32_t PlaneValue(const uint8_t* planes, int width, size_t values, size_t i) {
  uint32_t v = 0;
  for (int j = 0; j < width; ++j) v = v << 8 | planes[j * values + i];
  return v;
}

const uint8_t* RepeatRecord(uint8_t* out, ByteCursor& in, size_t count, size_t size) {
  if (count == 0) return in.Result();
  const uint8_t* record = in.Take(size);
  // The byte behind the record must be present too, or nothing is copied.
  if (!record || !in.Skip(1)) return nullptr;
  for (size_t i = 0; i < count; ++i) std::memcpy(out + i * size, record, size);
  return in.Result();
}

}  // namespace

// A byte equal to the one before it is followed by a number of further copies: 5 5 3 7 unpacks to
// five 5s and one 7.
const uint8_t* UnpackRepeats(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  uint8_t previous = in.U8();
  out[0] = previous;
  size_t n = 1;
  while (n < count && !in.failed) {
    const uint8_t b = in.U8();
    out[n++] = b;
    if (b == previous) {
      // Cut to the room left, so a run never writes past count.
      const size_t copies = std::min<size_t>(in.U8(), count - n);
      std::memset(out + n, b, copies);
      n += copies;
    }
    previous = b;
  }
  return in.Result();
}

const uint8_t* UnpackCol8(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint8_t m = in.U8();
  if (m & 0x80) {
    std::memset(out, in.U8(), count);
    return in.Result();
  }
  // Value 0 is part of the run coding here, so no separate first value is read.
  if (m & 0x02) return UnpackRepeats(out, in, count);
  Accumulator acc{out, 1, 0xFF, in.U8()};
  out[0] = uint8_t(acc.value);
  if (m & 0x01) {
    FiveBitDeltas(in, count - 1, [&](uint32_t d) { acc.Add(d); });
    return in.Result();
  }
  const int partBits = (m & 0x04) ? 2 : 4;
  // Width 0 puts the whole delta in the part. Mode 0x10 takes it as zero or positive, 0x20 as
  // negative (of 4 bits, 15 is -1 and 0 is -16), otherwise it is two's complement.
  GroupedDeltas(in, count - 1, 0, partBits, [&](uint32_t, uint32_t part) {
    if (m & 0x10)
      acc.Add(part);
    else if (m & 0x20)
      acc.Add(part - (1u << partBits));
    else
      acc.Add(SignExtend(part, partBits));
  });
  return in.Result();
}

const uint8_t* UnpackFlagCol(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint8_t m = in.U8();
  if (m & 0x80) {
    std::memset(out, in.U8(), count);
    return in.Result();
  }
  if (m & 0x20) return UnpackRepeats(out, in, count);
  const uint8_t first = in.U8();
  out[0] = first;
  size_t i = 1;
  // Parts are new high nibbles, not deltas, while the low nibble of the first value holds for the
  // whole column: first 0x35 with part 0xA gives 0xA5.
  GroupedDeltas(in, count - 1, 0, 4, [&](uint32_t, uint32_t part) { out[i++] = uint8_t((first & 0x0F) | part << 4); });
  return in.Result();
}

const uint8_t* UnpackCol16(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint32_t first = in.Be16();
  const uint8_t m = in.U8();
  const int w = m & 0x03;
  PutBe(out, first, 2);
  if (w >= 2) {  // 3 has no coding of its own: taken as a repeat too
    Fill(out, first, 2, count);
    return in.Result();
  }
  // The planes hold complete values, not deltas, so they are only put back in order behind the
  // first one.
  if (m & 0x04) {
    uint8_t planes[2 * kMaxBlockPoints];
    if (!ReadPlanes(in, planes, 2, count)) return nullptr;
    InterleaveBytes(out + 2, 2, planes, count - 1);
    return in.Result();
  }
  Accumulator acc{out, 2, 0xFFFF, first};
  if (m & 0x08) {
    FiveBitDeltas(in, count - 1, [&](uint32_t d) { acc.Add(d); });
    return in.Result();
  }
  const int partBits = (m & 0x10) ? 2 : (m & 0x20) ? 4 : 0;
  const int bits = 8 * w + partBits;
  GroupedDeltas(in, count - 1, w, partBits, [&](uint32_t base, uint32_t part) {
    const uint32_t raw = part << (8 * w) | base;
    // A set top bit in the part means negative unless mode 0x40 makes it plain magnitude; with
    // that bit clear or no parts, 0x80 decides for the whole column. For one base byte 0x34 and
    // the 4-bit part 0xF, raw is 0xF34, filled with ones above bit 11 to 0xFF34, which is -204.
    const bool topPart = partBits && ((part >> (partBits - 1)) & 1);
    const bool negative = topPart ? !(m & 0x40) : (m & 0x80) != 0;
    acc.Add(negative ? raw | (0xFFFFu << bits) : raw);
  });
  return in.Result();
}

const uint8_t* UnpackCol24(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint32_t first = in.Be24();
  const uint8_t m = in.U8();
  const int w = m & 0x03;
  if (w == 3) {
    FillCol24(out, first, count);
    return in.Result();
  }
  PutBe(out, first, 3);
  Accumulator acc{out, 3, 0xFFFFFF, first};
  const int partBits = (m & 0x80) ? 4 : 0;
  // Deltas are unsigned, so a value gets smaller only by wrapping at 24 bits. With no base bytes
  // and no parts each delta is 0 and no input is used.
  GroupedDeltas(in, count - 1, w, partBits, [&](uint32_t base, uint32_t part) { acc.Add(part << (8 * w) | base); });
  return in.Result();
}

const uint8_t* UnpackCoordCol(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint32_t first = in.Be32();
  const uint8_t m = in.U8();
  if ((m & 0x03) == 3) {
    FillCol32(out, first, count);
    return in.Result();
  }
  // Coordinates use 1 to 3 base bytes, one more than the mode says, as 3 already means a repeat.
  // The plane buffer below relies on this limit.
  const int w = (m & 0x03) + 1;
  PutBe(out, first, 4);
  Accumulator acc{out, 4, MaskOf(4), first};
  if (m & 0x10) {
    uint8_t planes[3 * kMaxBlockPoints];
    if (!ReadPlanes(in, planes, w, count)) return nullptr;
    // Unlike the planes of UnpackCol16, these hold signed deltas and must be added in order.
    for (size_t i = 0; i + 1 < count; ++i) acc.Add(SignExtend(PlaneValue(planes, w, count - 1, i), 8 * w));
    return in.Result();
  }
  if (m & 0x80) {
    // All deltas are negative here: with one base byte, 0xFF is -1 and 0 is -256.
    GroupedDeltas(in, count - 1, w, 0, [&](uint32_t base, uint32_t) { acc.Add(base - (1u << (8 * w))); });
  } else if (m & 0x40) {
    GroupedDeltas(in, count - 1, w, 0, [&](uint32_t base, uint32_t) { acc.Add(base); });
  } else if (m & 0x20) {
    // Two part bits extend the delta at the top, so one base byte gives a signed 10-bit range of
    // -512..511.
    GroupedDeltas(in, count - 1, w, 2,
                  [&](uint32_t base, uint32_t part) { acc.Add(SignExtend(part << (8 * w) | base, 8 * w + 2)); });
  } else {
    GroupedDeltas(in, count - 1, w, 0, [&](uint32_t base, uint32_t) { acc.Add(SignExtend(base, 8 * w)); });
  }
  return in.Result();
}

const uint8_t* UnpackTimeCol(uint8_t* out, ByteCursor& in, size_t count) {
  if (count == 0) return in.Result();
  const uint32_t first = in.Be32();
  const uint8_t m = in.U8();
  const int w = m & 0x07;
  if (w >= 4) {  // 5..7 have no coding of their own: taken as a repeat too
    FillCol32(out, first, count);
    return in.Result();
  }
  PutBe(out, first, 4);
  // The whole mode byte must match. These planes hold complete 4-byte times, while those of mode
  // 0x10 below hold unsigned deltas of w bytes.
  if (m == 0x20) {
    uint8_t planes[4 * kMaxBlockPoints];
    if (!ReadPlanes(in, planes, 4, count)) return nullptr;
    InterleaveBytes(out + 4, 4, planes, count - 1);
    return in.Result();
  }
  Accumulator acc{out, 4, MaskOf(4), first};
  if (m & 0x10) {
    uint8_t planes[3 * kMaxBlockPoints];
    if (!ReadPlanes(in, planes, w, count)) return nullptr;
    for (size_t i = 0; i + 1 < count; ++i) acc.Add(PlaneValue(planes, w, count - 1, i));
    return in.Result();
  }
  const int partBits = (m & 0x40) ? 2 : (m & 0x80) ? 4 : 0;
  GroupedDeltas(in, count - 1, w, partBits, [&](uint32_t base, uint32_t part) { acc.Add(part << (8 * w) | base); });
  return in.Result();
}

const uint8_t* RepeatRecord16(uint8_t* out, ByteCursor& in, size_t count) { return RepeatRecord(out, in, count, 16); }

const uint8_t* RepeatRecord5(uint8_t* out, ByteCursor& in, size_t count) { return RepeatRecord(out, in, count, 5); }

// Turns planes into values: for width 2 and count 3, A1 B1 C1 A2 B2 C2 becomes A1 A2 B1 B2 C1 C2.
// The two buffers must not overlap.
void InterleaveBytes(uint8_t* out, size_t width, const uint8_t* planes, size_t count) {
  for (size_t i = 0; i < count; ++i)
    for (size_t j = 0; j < width; ++j) out[i * width + j] = planes[j * count + i];
}

void FillCol32(uint8_t* out, uint32_t value, size_t count) { Fill(out, value, 4, count); }

void FillCol24(uint8_t* out, uint32_t value, size_t count) { Fill(out, value, 3, count); }

}  // namespace qv
