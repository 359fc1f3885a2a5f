// Everything read from one controller.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/hwinfo.h"
#include "engine/point_area.h"
#include "engine/profile.h"
#include "engine/stat.h"

namespace qv {

// Keeps every answer of a controller in a fixed byte layout, whose leading part is also the record
// for the server. The Reserved members hold the gaps open and carry their own offset in the name.
// To add or resize a field, take the bytes from a neighbouring gap so that everything behind it
// stays where the assertions below expect it.
struct QVDRV_Device_t {
  uint32_t AnsweredMask;
  uint32_t RefusedMask;
  uint8_t LinkFlags;
  uint8_t TechPrmKind;
  uint8_t TechPrmStatus;
  uint8_t Reserved11;
  uint32_t TechPrmValue;
  uint16_t TechPrmLength;
  // Starts at offset 18, so a 32-bit value at its beginning is not 4-byte aligned.
  uint8_t TechPrmData[4096];
  uint8_t ChunkState;
  uint8_t Reserved4115[9];
  uint32_t ChunkOffset;
  uint32_t ChunkTotal;
  uint16_t ChunkLength;
  uint8_t TechPrmTexts[4][64];
  uint8_t TechPrmBlock[1024];
  uint8_t Reserved5414[2];
  QVDRV_Profile_t Profile;
  uint8_t Reserved6524[4];
  QVDRV_HwInfo_t HwInfo;
  QVDRV_Stat_t Stat;
  uint8_t Reserved8308[4];
  QVDRV_PointArea_t Points;
};

// Lies above the highest bit CmdBit can return, 29, so it cannot be mistaken for a command's bit.
inline constexpr uint32_t kAuthRequestMark = 0x40000000;  // AnsweredMask bit 30
inline constexpr uint8_t kLinkDecryptFailed = 0x01;       // LinkFlags bit 0
inline constexpr uint8_t kLinkVcCallNonZero = 0x02;       // LinkFlags bit 1
// Equals the offset of Points, so the points stay out of the server record. Growth in any earlier
// member would shift this boundary.
inline constexpr size_t kServerRecordSize = 8312;         // bytes 0..8311 go to the server

// Leaves 46400 - 8312 = 38088 bytes for the points.
static_assert(sizeof(QVDRV_Device_t) == 46400);
static_assert(offsetof(QVDRV_Device_t, RefusedMask) == 4);
static_assert(offsetof(QVDRV_Device_t, LinkFlags) == 8);
static_assert(offsetof(QVDRV_Device_t, TechPrmKind) == 9);
static_assert(offsetof(QVDRV_Device_t, TechPrmStatus) == 10);
static_assert(offsetof(QVDRV_Device_t, TechPrmValue) == 12);
static_assert(offsetof(QVDRV_Device_t, TechPrmLength) == 16);
static_assert(offsetof(QVDRV_Device_t, TechPrmData) == 18);
static_assert(offsetof(QVDRV_Device_t, ChunkState) == 4114);
static_assert(offsetof(QVDRV_Device_t, ChunkOffset) == 4124);
static_assert(offsetof(QVDRV_Device_t, ChunkTotal) == 4128);
static_assert(offsetof(QVDRV_Device_t, ChunkLength) == 4132);
static_assert(offsetof(QVDRV_Device_t, TechPrmTexts) == 4134);
static_assert(offsetof(QVDRV_Device_t, TechPrmBlock) == 4390);
static_assert(offsetof(QVDRV_Device_t, Profile) == 5416);
static_assert(offsetof(QVDRV_Device_t, HwInfo) == 6528);
static_assert(offsetof(QVDRV_Device_t, Stat) == 8248);
static_assert(offsetof(QVDRV_Device_t, Points) == kServerRecordSize);

}  // namespace qv
