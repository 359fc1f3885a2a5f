/*
 * Decodes technological parameters into the device record, choosing the layout by the high nibble
 * of the first byte. Fixed layouts are checked and copied in ParseGetTechPrm itself, photo chunks
 * have their own bit-packed header, and remaining kinds share the generic form, which
 * ParseGetTechPrmShort uses too. The kinds reuse the same TechPrm fields, so TechPrmKind tells a
 * reader how to interpret the others.
 */
#include "engine/parse_techprm.h"

#include <cstring>

#include "engine/byte_cursor.h"
#include "engine/engine_log.h"

namespace qv {
namespace {

constexpr size_t kTextCount = 4;
constexpr size_t kTextWidth = 48;
constexpr size_t kBlockWidth = 900;

// Kind byte, 24-bit value, 16-bit length and that many data bytes.
const uint8_t* ParseGeneric(QVDRV_Device_t& device, const uint8_t* data, size_t length) {
  ByteCursor cur(data, length);
  const uint8_t* head = cur.Take(6);
  if (!head) return nullptr;
  const uint16_t n = GetBe16(head + 4);
  // The length may be as high as 65535, so it is held against the record's room before the copy.
  // Fields are stored only after both checks pass.
  if (n > sizeof device.TechPrmData) return nullptr;
  const uint8_t* bytes = cur.Take(n);
  if (!bytes) return nullptr;
  device.TechPrmKind = head[0] & 0xF0;
  device.TechPrmValue = GetBe24(head + 1);
  device.TechPrmLength = n;
  std::memcpy(device.TechPrmData, bytes, n);
  return cur.Result();
}

// Nine header bytes come first, the last of them giving the number of bytes to skip before the
// chunk's data.
const uint8_t* ParsePhotoChunk(QVDRV_Device_t& device, const uint8_t* data, size_t length) {
  if (length < 9) {
    EngineLog("\n **TP1=%d", int(length ? length - 1 : 0));
    return nullptr;
  }
  device.TechPrmKind = data[0] & 0xF0;
  device.TechPrmStatus = data[1];
  // From the top: 2 bits state, 17 bits offset, 12 bits length and the highest bit of the 17-bit
  // total. For example 0x40002401 gives state 1, offset 1, length 512 and a total of 65536 plus
  // the next 16-bit word.
  const uint32_t w = GetBe32(data + 2);
  device.ChunkState = uint8_t(w >> 30);
  device.ChunkOffset = (w >> 13) & 0x1FFFF;
  device.ChunkLength = uint16_t((w >> 1) & 0x0FFF);
  device.ChunkTotal = (w & 1) << 16 | GetBe16(data + 6);
  const size_t skip = data[8];
  const size_t left = length - 9;
  if (left < skip) {
    EngineLog("\n **TP2=%d:%d", int(skip), int(left));
    return nullptr;
  }
  // Compared after the skip bytes are taken off. Twelve bits allow a length of 4095, so
  // TechPrmData needs at least that much room.
  if (left - skip < device.ChunkLength) {
    EngineLog("\n **TP3=%d:%d", int(device.ChunkLength), int(left - skip));
    return nullptr;
  }
  std::memcpy(device.TechPrmData, data + 9 + skip, device.ChunkLength);
  return data + 9 + skip + device.ChunkLength;
}

}  // namespace

const uint8_t* ParseGetTechPrm(QVDRV_Device_t& device, const uint8_t* data, size_t length) {
  if (!data || length == 0) return nullptr;
  const uint8_t kind = data[0] & 0xF0;
  switch (kind) {
    case 0x10:
      if (length < 17) return nullptr;
      device.TechPrmKind = kind;
      // This kind sends neither value nor length, and both fields are set to all ones.
      // TechPrmLength is therefore no byte count here: 16 bytes are copied.
      device.TechPrmValue = 0xFFFFFFFF;
      device.TechPrmLength = 0xFFFF;
      std::memcpy(device.TechPrmData, data + 1, 16);
      return data + 17;
    case 0x30:
      // Two head bytes and four texts of 48 make 194 bytes.
      if (length < 2 + kTextCount * kTextWidth) return nullptr;
      device.TechPrmKind = kind;
      device.TechPrmStatus = data[1];
      // Cleared first so that any room beyond the received text bytes holds zeros and no older
      // text.
      std::memset(device.TechPrmTexts, 0, sizeof device.TechPrmTexts);
      for (size_t i = 0; i < kTextCount; ++i)
        std::memcpy(device.TechPrmTexts[i], data + 2 + i * kTextWidth, kTextWidth);
      return data + 2 + kTextCount * kTextWidth;
    case 0x40:
      if (length < 2 + kBlockWidth) return nullptr;
      device.TechPrmKind = kind;
      device.TechPrmStatus = data[1];
      std::memset(device.TechPrmBlock, 0, sizeof device.TechPrmBlock);
      std::memcpy(device.TechPrmBlock, data + 2, kBlockWidth);
      return data + 2 + kBlockWidth;
    case 0x70: return ParsePhotoChunk(device, data, length);
    // These kinds consist of the kind byte alone: it is consumed and the record stays unchanged.
    case 0x20:
    case 0x80:
    case 0x90: return data + 1;
    default:  // 0x50, 0x60 and the kinds outside 0x10..0x90
      return ParseGeneric(device, data, length);
  }
}

const uint8_t* ParseGetTechPrmShort(QVDRV_Device_t& device, const uint8_t* data, size_t length) {
  if (!data || length == 0) return nullptr;
  // Unlike the full form, no 16 data bytes follow and nothing is stored.
  if ((data[0] & 0xF0) == 0x10) return data + 1;
  return ParseGeneric(device, data, length);
}

}  // namespace qv
