// Bounded reading of wire input: no read passes the given length. A read
// that does not fit fails the cursor; every later read fails as well.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/byte_order.h"

namespace qv {

struct ByteCursor {
  const uint8_t* pos;
  const uint8_t* end;
  bool failed = false;

  ByteCursor(const uint8_t* data, size_t length) : pos(data), end(data ? data + length : data) {}

  size_t Left() const { return size_t(end - pos); }
  bool Has(size_t n) const { return !failed && n <= Left(); }
  // The next n bytes, or null (the cursor fails and stays where it was).
  const uint8_t* Take(size_t n) {
    if (!Has(n)) {
      failed = true;
      return nullptr;
    }
    const uint8_t* p = pos;
    pos += n;
    return p;
  }
  const uint8_t* Peek(size_t n) const { return Has(n) ? pos : nullptr; }
  bool Skip(size_t n) { return Take(n) != nullptr; }
  // Position behind what was read, or null when a read failed.
  const uint8_t* Result() const { return failed ? nullptr : pos; }

  // Numbers; 0 when they do not fit.
  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? *p : 0;
  }
  uint16_t Be16() {
    const uint8_t* p = Take(2);
    return p ? GetBe16(p) : 0;
  }
  uint32_t Be24() {
    const uint8_t* p = Take(3);
    return p ? GetBe24(p) : 0;
  }
  uint32_t Be32() {
    const uint8_t* p = Take(4);
    return p ? GetBe32(p) : 0;
  }
  uint16_t Le16() {
    const uint8_t* p = Take(2);
    return p ? GetLe16(p) : 0;
  }
  uint32_t Le32() {
    const uint8_t* p = Take(4);
    return p ? GetLe32(p) : 0;
  }
};

}  // namespace qv
