// Byte areas with a capacity and a held count.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

struct BoundedBuffer {
  uint8_t* data;
  uint16_t capacity;
  uint16_t count;
};

// Copies what fits behind the held bytes; returns the bytes taken.
size_t AppendBuffer(BoundedBuffer& buffer, const uint8_t* bytes, size_t n);
// Removes the first n bytes; returns the count after.
size_t ConsumeBuffer(BoundedBuffer& buffer, size_t n);
// Removes up to n bytes at offset from an area; returns the bytes removed.
size_t CutBuffer(uint8_t* area, size_t capacity, size_t& count, size_t offset, size_t n);

}  // namespace qv
