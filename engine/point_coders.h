// Column codings of the report points. Each coder writes count values of its
// width, big-endian, to out and reads its input through the cursor; it
// returns the position behind what it read, or null when the input ran out.
// A count of 0 reads and writes nothing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/byte_cursor.h"

namespace qv {

// Largest point count of one block: the coders that decode planes refuse more.
inline constexpr size_t kMaxBlockPoints = 80;

const uint8_t* UnpackRepeats(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackCol8(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackFlagCol(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackCol16(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackCol24(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackCoordCol(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* UnpackTimeCol(uint8_t* out, ByteCursor& in, size_t count);
// One record copied to every point; one byte behind it is skipped.
const uint8_t* RepeatRecord16(uint8_t* out, ByteCursor& in, size_t count);
const uint8_t* RepeatRecord5(uint8_t* out, ByteCursor& in, size_t count);

// Values of width bytes from width planes of count bytes each, first plane = most significant bytes.
void InterleaveBytes(uint8_t* out, size_t width, const uint8_t* planes, size_t count);
void FillCol32(uint8_t* out, uint32_t value, size_t count);
void FillCol24(uint8_t* out, uint32_t value, size_t count);

}  // namespace qv
