/*
 * Sizes and writes the GetTechPrm request. TechPrmRoomNeeded must run before PackGetTechPrm,
 * because it may reset the request kind that the latter writes, and a result of 0 means the model
 * does not take the request. The kind selects both the room and the argument layout.
 */
#include "engine/cmd_techprm.h"

#include <cstring>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/device_time.h"

namespace qv {
namespace {

// Code, kind and five argument bytes.
constexpr size_t kTechPrmBaseRoom = 7;
constexpr size_t kTechPrmLongRoom = 2 + 10;  // code, kind and ten more bytes

// The time is passed by value, so clearing the hour leaves the caller's record alone.
uint32_t DaySecs(QVDRV_DateTime_t t) {
  t.Hour = t.Minute = t.Second = 0;
  return DateToSecs(t);
}

}  // namespace

bool TechPrmKindsSent(uint8_t devType, uint32_t fwVersion) { return devType == 5 && fwVersion >= 103; }

size_t TechPrmRoomNeeded(QVDRV_CmdParams_t& params, uint8_t devType, uint32_t fwVersion, bool variant10) {
  // Kind 0x20 is exempt. Type 5 with firmware 102 asking for 0x70 gets kind 0 and 7 bytes of room.
  if (params.TechPrmReq != 0x20 && !TechPrmKindsSent(devType, fwVersion)) params.TechPrmReq = 0;
  // Stands before the version checks, so they never drop a request of this variant.
  if (devType == 5 && variant10) return kTechPrmBaseRoom;
  const uint8_t kind = params.TechPrmReq;
  if (kind == 0x90 && !(devType == 5 && fwVersion >= 211)) return 0;
  if (kind == 0xA0 && !(devType == 5 && fwVersion >= 213)) return 0;
  // The room is an upper bound: PackGetTechPrm writes 10 bytes for 0x70 and 7 for 0xA0.
  if (kind == 0x70 || kind == 0xA0) return kTechPrmLongRoom;
  return kTechPrmBaseRoom;
}

uint8_t* PackGetTechPrm(uint8_t* cursor, const QVDRV_CmdParams_t& params) {
  uint8_t* p = cursor;
  *p++ = GetTechPrm;
  const uint8_t kind = params.TechPrmReq;
  *p++ = kind;
  switch (kind) {
    case 0x00:
      *p++ = uint8_t(params.TechPrmArg >> 16);
      *p++ = uint8_t(params.TechPrmArg >> 8);
      *p++ = uint8_t(params.TechPrmArg);
      *p++ = params.TechPrmBytes[1];
      *p++ = params.TechPrmBytes[0];
      break;
    case 0x10:
    case 0x20:
    case 0x50:
    case 0x60:
    case 0x80:
      std::memset(p, 0, 5);
      p += 5;
      break;
    case 0x30:
      p = PutBe16(p, params.TechPrmTime.Year);
      std::memset(p, 0, 3);
      p += 3;
      break;
    case 0x40:
      *p++ = params.TechPrmBytes[2];
      // Sends the start of the day, while kind 0x70 sends the exact time.
      p = PutBe32(p, DaySecs(params.TechPrmTime));
      break;
    case 0x70:
      *p++ = params.TechPrmBytes[2];
      p = PutBe32(p, DateToSecs(params.TechPrmTime));
      p = PutBe24(p, params.TechPrmOffset);
      break;
    case 0x90:
      p = PutBe32(p, params.TechPrmWord);
      *p++ = 0;
      break;
    case 0xA0:
      p = PutBe32(p, DateToSecs(params.TechPrmTime2));
      *p++ = 0;
      break;
    // An unknown kind leaves just the code and kind bytes.
    default: break;
  }
  return p;
}

// Always writes seven bytes, whatever kind was asked for; firmware 301 and later gets 0x10 as the
// kind.
uint8_t* PackGetTechPrmT10(uint8_t* cursor, uint32_t fwVersion) {
  static constexpr uint8_t kNewer[6] = {0x10, 0, 0, 0, 0, 0};
  static constexpr uint8_t kOlder[6] = {0, 0, 0, 0, 0, 4};
  *cursor++ = GetTechPrm;
  std::memcpy(cursor, fwVersion >= 301 ? kNewer : kOlder, 6);
  return cursor + 6;
}

}  // namespace qv
