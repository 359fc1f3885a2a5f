// Appends big- and little-endian numbers and texts to a byte string.
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::emu {

struct ByteWriter {
  std::vector<uint8_t>& out;

  ByteWriter& U8(uint32_t v) {
    out.push_back(uint8_t(v));
    return *this;
  }
  ByteWriter& Be16(uint32_t v) { return U8(v >> 8).U8(v); }
  ByteWriter& Be24(uint32_t v) { return U8(v >> 16).U8(v >> 8).U8(v); }
  ByteWriter& Be32(uint32_t v) { return Be16(v >> 16).Be16(v); }
  ByteWriter& Le16(uint32_t v) { return U8(v).U8(v >> 8); }
  ByteWriter& Le32(uint32_t v) { return Le16(v).Le16(v >> 16); }
  ByteWriter& Fill(size_t n, uint8_t v = 0) {
    out.insert(out.end(), n, v);
    return *this;
  }
  ByteWriter& Raw(const uint8_t* p, size_t n) {
    out.insert(out.end(), p, p + n);
    return *this;
  }
  // The text cut to width bytes and zero-padded to it.
  ByteWriter& Text(const std::string& text, size_t width) {
    const size_t n = std::min(text.size(), width);
    out.insert(out.end(), text.begin(), text.begin() + long(n));
    return Fill(width - n);
  }
  size_t Size() const { return out.size(); }
};

}  // namespace qv::emu
