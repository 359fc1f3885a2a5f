// Descriptions of the profile's wire layouts, one per device type and
// firmware generation.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv::profile_wire {

enum class Kind : uint8_t {
  Byte,       // one profile byte
  Num16,      // 16-bit profile number, big-endian on the wire
  Num32,      // 32-bit profile number
  Low8Of16,   // the low byte of a 16-bit profile number
  Low8Of32,   // the low byte of a 32-bit profile number
  Low16Of32,  // the low 16 bits of a 32-bit profile number
  Raw,        // bytes copied unchanged (phones, ST tables)
  Text,       // a text field in a slot of the wire width
  IpText,     // ServerText as a 4-byte IPv4 address
  CfgWord,    // the settings word
  CfgWordT0,  // the device type 0 settings word
  Zero,       // nothing on the wire; unpacking clears the profile bytes
  Marker,     // nothing on the wire; unpacking sets ExtMarker
};

// Text handling flags.
inline constexpr uint8_t kFullSlot = 1;    // unpack the whole slot, not up to the first zero
inline constexpr uint8_t kTermUnpack = 2;  // unpacking zeroes the field's last byte
inline constexpr uint8_t kTermPack = 4;    // packing first zeroes the field's last byte
inline constexpr uint8_t kCredential = 8;  // packing refuses a text longer than the slot keeps

struct Field {
  uint16_t at;         // offset in the part (relative to its block)
  uint8_t width;       // bytes on the wire
  uint16_t field;      // profile byte offset
  uint8_t fieldWidth;  // profile width (texts, raw and zeroed bytes)
  Kind kind;
  uint8_t text = 0;  // text flags
};

struct Block {
  const Field* fields;
  uint8_t count;
  uint16_t base;  // where the block starts in the part
};

inline constexpr int kMaxBlocks = 8;
inline constexpr uint8_t kNoPost = 0;
inline constexpr uint8_t kCameraReset = 1;  // clears the camera settings after unpacking

struct Layout {
  const char* name;
  uint16_t filled;  // bytes the layout fills
  Block blocks[kMaxBlocks];
  uint8_t post = kNoPost;
};

// The layout and the part size of a part (1 or 2), or a null layout and
// size 0 for a type without layouts.
struct Choice {
  const Layout* layout;
  uint16_t size;
};
Choice ChooseLayout(int part, uint8_t effType, uint32_t fwVersion);

// Every layout, for tests and tools.
const Layout* const* AllLayouts(size_t& count);

}  // namespace qv::profile_wire
