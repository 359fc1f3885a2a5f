// Payload builders and text parsers of the command packets.
#include <cstring>

#include "engine/byte_order.h"
#include "engine/create_cmd.h"

namespace qv {
namespace {

// count must stay below 32, as a shift by the full width is undefined.
uint32_t Bits(uint32_t value, int from, int count) { return (value >> from) & ((1u << count) - 1); }

// The byte offsets used below depend on the layout of QVDRV_Profile_t.
const uint8_t* ProfileRaw(const QVDRV_Profile_t& profile) { return reinterpret_cast<const uint8_t*>(&profile); }
uint8_t* ProfileRaw(QVDRV_Profile_t& profile) { return reinterpret_cast<uint8_t*>(&profile); }

// Without the cast, characters above 0x7F would be negative where char is signed and count as
// controls.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20; }


// One profile byte, with its lowest bit and width in the configuration word.
struct CfgFieldT0 {
  int byte;
  int shift;
  int width;
};
// The fields adjoin without overlap and fill bits 0 to 20.
constexpr CfgFieldT0 kCfgFieldsT0[] = {
    {184, 0, 3}, {185, 3, 3}, {186, 6, 4}, {187, 10, 3}, {188, 13, 3}, {189, 16, 3}, {190, 19, 2},
};

}  // namespace

uint32_t TlmetryFlags(const QVDRV_CmdParams_t& params, uint8_t devType) {
  const uint32_t a = params.TlmFlags, b = params.TlmB, c = params.TlmC, d = params.TlmD;
  // The bit pairs of c go out in reverse order: c = 0x81 with d = 0 gives 0x108.
  uint32_t w = Bits(d, 0, 2) | Bits(c, 6, 2) << 2 | Bits(c, 4, 2) << 4 | Bits(c, 2, 2) << 6 | Bits(c, 0, 2) << 8;
  // Other types ignore TlmB and leave bits 10 and 11 zero.
  if (devType != 7) return w | Bits(a, 1, 2) << 12 | Bits(a, 3, 1) << 14;
  return w | Bits(b, 5, 2) << 10 | Bits(b, 3, 2) << 12 | Bits(b, 1, 1) << 14 | Bits(b, 2, 1) << 15 |
         Bits(a, 1, 7) << 16 | Bits(b, 0, 1) << 23;
}

// Packs two digits a byte, right-aligned behind 0xF nibbles: "1234567" becomes FF FF FF FF F1 23
// 45 67.
bool ParseBcdNumber(const char* text, uint8_t out[8]) {
  if (!text || !out) return false;
  const size_t n = std::strlen(text);
  if (n < 7 || n > 16) return false;
  size_t firstNonZero = n;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    if (text[i] != '0' && firstNonZero == n) firstNonZero = i;
  }
  if (firstNonZero == n) return false;
  const size_t lead = 16 - n;  // nibble places before the first digit
  // At least seven digits must remain from the first non-zero one, so "0123456" is refused.
  if (lead + firstNonZero > 9) return false;
  uint8_t nibbles[16];
  std::memset(nibbles, 0xF, lead);
  for (size_t i = 0; i < n; ++i) nibbles[lead + i] = uint8_t(text[i] - '0');
  for (int i = 0; i < 8; ++i) out[i] = uint8_t(nibbles[2 * i] << 4 | nibbles[2 * i + 1]);
  return true;
}

// Reads up to three digits and steps over a closing dot, but stays on a control character. Spaces
// are skipped even between digits, so "1 92" reads as 192. Returns null when there is no digit.
const char* ParseIpGroup(const char* cursor, size_t left, uint32_t& value) {
  value = 0;
  int digits = 0;
  while (left) {
    const char c = *cursor;
    if (c == ' ') {
      ++cursor, --left;
      continue;
    }
    if (c == '.' || IsControl(c)) break;
    if (c < '0' || c > '9' || digits == 3) return nullptr;
    value = value * 10 + uint32_t(c - '0');
    ++digits, ++cursor, --left;
  }
  if (digits == 0) return nullptr;
  if (left && *cursor == '.') ++cursor;
  return cursor;
}

bool ParseIpText(const char* text, uint32_t& out) {
  out = 0;
  if (!text) return false;
  const size_t n = std::strlen(text);
  if (n < 7 || n > 15) return false;
  const char* cursor = text;
  const char* end = text + n;
  uint32_t result = 0;
  for (int group = 0; group < 4; ++group) {
    uint32_t value = 0;
    cursor = ParseIpGroup(cursor, size_t(end - cursor), value);
    if (!cursor || value > 255) return false;
    result = result << 8 | value;
  }
  out = result;
  return true;
}

uint8_t* PackSetIp(uint8_t* cursor, const QVDRV_Profile_t& profile) {
  const uint8_t* p = ProfileRaw(profile);
  *cursor++ = p[192];
  std::memset(cursor, 0, 20);
  // Stops at the first zero, so leftovers behind the text are not sent; a text of 20 characters
  // goes out without a terminator.
  for (int i = 0; i < 20 && p[4 + i]; ++i) cursor[i] = p[4 + i];
  cursor += 20;
  // The profile holds this word little-endian; the packet takes it big-endian.
  return PutBe16(cursor, GetLe16(p));
}

void UnpackCfgWordT0(uint32_t word, QVDRV_Profile_t& profile) {
  uint8_t* p = ProfileRaw(profile);
  for (const CfgFieldT0& f : kCfgFieldsT0) p[f.byte] = uint8_t(Bits(word, f.shift, f.width));
}

uint32_t PackCfgWordT0(const QVDRV_Profile_t& profile) {
  const uint8_t* p = ProfileRaw(profile);
  uint32_t word = 0;
  for (const CfgFieldT0& f : kCfgFieldsT0) {
    // The remainder is taken before the cut to three bits: 13 becomes 2, where the cut alone would
    // give 5.
    const uint32_t value = f.byte == 185 ? p[f.byte] % 11u : p[f.byte];
    // Cutting to the width keeps a large value out of the neighbouring field.
    word |= Bits(value, 0, f.width) << f.shift;
  }
  return word;
}

}  // namespace qv
