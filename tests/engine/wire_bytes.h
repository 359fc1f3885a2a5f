// Builds wire input byte by byte for the decoder tests.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace qv::wire_test {

// Every writer appends to bytes and returns the same object, so a message can be written as one
// chain in wire order.
struct Wire {
  std::vector<uint8_t> bytes;

  Wire& U8(uint32_t v) {
    // The cast keeps the low eight bits, so the wider writers can pass shifted values unmasked:
    // Be16(0x1234) pushes 0x12, then 0x34.
    bytes.push_back(uint8_t(v));
    return *this;
  }
  Wire& Be16(uint32_t v) { return U8(v >> 8).U8(v); }
  Wire& Be24(uint32_t v) { return U8(v >> 16).U8(v >> 8).U8(v); }
  Wire& Be32(uint32_t v) { return U8(v >> 24).U8(v >> 16).U8(v >> 8).U8(v); }
  Wire& Le16(uint32_t v) { return U8(v).U8(v >> 8); }
  Wire& Le32(uint32_t v) { return U8(v).U8(v >> 8).U8(v >> 16).U8(v >> 24); }
  Wire& Fill(size_t n, uint8_t v) {
    bytes.insert(bytes.end(), n, v);
    return *this;
  }
  Wire& Raw(std::initializer_list<uint8_t> list) {
    bytes.insert(bytes.end(), list);
    return *this;
  }
  Wire& Append(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
    return *this;
  }
  Wire& Text(const std::string& text, size_t width) {
    std::string t = text;
    // Pads short text with zeros and cuts long text, so the field takes exactly width bytes and
    // has no terminator when the text fills it.
    t.resize(width, '\0');
    bytes.insert(bytes.end(), t.begin(), t.end());
    return *this;
  }
  size_t Size() const { return bytes.size(); }
  const uint8_t* Data() const { return bytes.data(); }
  uint8_t& operator[](size_t i) { return bytes[i]; }
};

// The bytes of a zero-terminated text.
inline std::string Str(const char* text) { return std::string(text); }

}  // namespace qv::wire_test
