/*
 * Adds and removes bytes in fixed areas, keeping the held bytes packed at the front.
 */
#include "engine/bounded_buffer.h"

#include <cstring>

namespace qv {

size_t AppendBuffer(BoundedBuffer& buffer, const uint8_t* bytes, size_t n) {
  if (!bytes || n == 0 || !buffer.data || buffer.count >= buffer.capacity) return 0;
  // With capacity 8, count 6 and n 5, only 2 bytes are taken.
  size_t take = buffer.capacity - buffer.count;
  if (take > n) take = n;
  std::memcpy(buffer.data + buffer.count, bytes, take);
  buffer.count = uint16_t(buffer.count + take);
  // The closing zero is not counted, and a full buffer has none.
  if (buffer.count < buffer.capacity) buffer.data[buffer.count] = 0;
  return take;
}

size_t ConsumeBuffer(BoundedBuffer& buffer, size_t n) {
  // Asking for more than is held removes nothing and returns the unchanged count.
  if (n == 0 || n > buffer.count || n > buffer.capacity || !buffer.data) return buffer.count;
  size_t rest = buffer.count - n;
  std::memmove(buffer.data, buffer.data + n, rest);
  buffer.count = uint16_t(rest);
  if (rest < buffer.capacity) buffer.data[rest] = 0;
  return rest;
}

size_t CutBuffer(uint8_t* area, size_t capacity, size_t& count, size_t offset, size_t n) {
  if (!area || offset > count || n == 0 || n > capacity || count > capacity) return 0;
  // With count 10, offset 7 and n 5, 3 bytes are cut.
  size_t cut = count - offset;
  if (cut > n) cut = n;
  std::memmove(area + offset, area + offset + cut, count - offset - cut);
  count -= cut;
  std::memset(area + count, 0, capacity - count);
  return cut;
}

}  // namespace qv
