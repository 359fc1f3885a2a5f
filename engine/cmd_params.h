// Arguments of the next command packet, and their packed server form.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device_time.h"

namespace qv {

// 23 words. CallNumber and ProfilePtr are 32-bit slots: the real pointers
// travel beside the record in QVDRV_CmdPointers_t.
struct QVDRV_CmdParams_t {
  uint32_t PointSet;
  uint32_t PointFrom;
  uint16_t AckCount;
  uint16_t PointCount;
  uint8_t AckTail;
  uint8_t Reserved13[3];
  uint32_t CallNumber;
  uint8_t TlmFlags;
  uint8_t TlmB;
  uint8_t TlmC;
  uint8_t TlmD;
  uint8_t NewKey[16];
  uint32_t NewId;
  uint8_t Melody;
  uint8_t Volume;
  uint8_t Reserved46[2];
  uint32_t ClrStatMask;
  uint8_t TechPrmReq;
  uint8_t Reserved53[3];
  uint32_t TechPrmArg;
  uint8_t TechPrmBytes[3];
  uint8_t Reserved63;
  QVDRV_DateTime_t TechPrmTime;
  uint32_t TechPrmOffset;
  QVDRV_DateTime_t TechPrmTime2;
  uint32_t TechPrmWord;
  uint32_t ProfilePtr;
};
static_assert(sizeof(QVDRV_CmdParams_t) == 92);
static_assert(offsetof(QVDRV_CmdParams_t, PointFrom) == 4);
static_assert(offsetof(QVDRV_CmdParams_t, AckCount) == 8);
static_assert(offsetof(QVDRV_CmdParams_t, PointCount) == 10);
static_assert(offsetof(QVDRV_CmdParams_t, AckTail) == 12);
static_assert(offsetof(QVDRV_CmdParams_t, CallNumber) == 16);
static_assert(offsetof(QVDRV_CmdParams_t, TlmFlags) == 20);
static_assert(offsetof(QVDRV_CmdParams_t, TlmD) == 23);
static_assert(offsetof(QVDRV_CmdParams_t, NewKey) == 24);
static_assert(offsetof(QVDRV_CmdParams_t, NewId) == 40);
static_assert(offsetof(QVDRV_CmdParams_t, Melody) == 44);
static_assert(offsetof(QVDRV_CmdParams_t, Volume) == 45);
static_assert(offsetof(QVDRV_CmdParams_t, ClrStatMask) == 48);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmReq) == 52);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmArg) == 56);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmBytes) == 60);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmTime) == 64);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmOffset) == 72);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmTime2) == 76);
static_assert(offsetof(QVDRV_CmdParams_t, TechPrmWord) == 84);
static_assert(offsetof(QVDRV_CmdParams_t, ProfilePtr) == 88);

struct QVDRV_Profile_t;

// The pointers that the two slots stand for.
struct QVDRV_CmdPointers_t {
  const char* CallNumber;    // SetVcCall: zero-terminated digit text
  QVDRV_Profile_t* Profile;  // SetProfil1, SetProfil2, SetIp
};

inline constexpr size_t kPackedCmdParamsSize = 72;

// The 72-byte form sent to the telematic server.
void PackCmdParams(const QVDRV_CmdParams_t& params, uint8_t out[kPackedCmdParamsSize]);
// Its inverse; the fields the form does not carry are zero.
void UnpackCmdParams(const uint8_t in[kPackedCmdParamsSize], QVDRV_CmdParams_t& params);

}  // namespace qv
