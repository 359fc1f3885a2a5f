// The state of one controller link, owned by the connection manager.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cmd_params.h"
#include "engine/device.h"
#include "engine/device_time.h"
#include "engine/key_table.h"

namespace qv {

struct QVDRV_UpdCtx_t {
  uint8_t* Image;  // the 128 KB firmware image buffer
  uint8_t Flags;
  uint8_t Percent;
  uint32_t Blocks;  // 128-byte blocks sent or confirmed
};

template <int Room, int RecordSize>
struct QVDRV_LogArea_t {
  uint16_t Word1;
  uint16_t Word2;
  uint16_t Count;
  uint32_t ReadPos;  // sent with the request; the answer overwrites its low half
  uint8_t Records[Room][RecordSize];
  static constexpr int kRoom = Room;
  static constexpr int kRecordSize = RecordSize;
};
using QVDRV_HdlcLog_t = QVDRV_LogArea_t<256, 4>;
using QVDRV_GsmLog_t = QVDRV_LogArea_t<411, 5>;

struct QVDRV_CallRec_t {
  QVDRV_DateTime_t Time;
  uint16_t Value;  // low 12 bits from the record
  uint8_t Flags;
  uint8_t Number[8];  // BcdPhone
  uint8_t Spare;
};
static_assert(sizeof(QVDRV_CallRec_t) == 20);

struct QVDRV_CallHist_t {
  QVDRV_CallRec_t Records[16];
  uint8_t Count;
  uint8_t Request;
  uint8_t AnswerByte;
  uint8_t Spare;
};

inline constexpr size_t kAnswerRoom = 4100;
struct QVDRV_AnswerBuf_t {
  uint16_t Held;
  uint8_t Packets[kAnswerRoom];
};

inline constexpr size_t kOutputRoom = 4102;
struct QVDRV_OutPacket_t {
  uint8_t Head[2];
  uint8_t Items[kOutputRoom];
};

struct QVDRV_Security_t {
  const QVDRV_KeyTable_t* KeyTable;
  uint8_t Aes[16];  // key of the last prepared cipher
  uint32_t Lfsr;
  uint32_t SecFlags;
  uint8_t CurrentKey[16];
  uint8_t SessionKey[16];
  uint8_t LastKey[16];
  uint8_t RandomRing[16];
  uint8_t MixBytes[4];
  QVDRV_LocalClock_t Clock;  // for the stirs' time of day
};

// SecFlags bits
inline constexpr uint32_t kSecRingSlotMask = 0x3;
inline constexpr uint32_t kSecStirring = 0x100;
inline constexpr uint32_t kSecAuthorised = 0x200;
inline constexpr uint32_t kSecAllRefused = 0x400;
inline constexpr uint32_t kSecDefaultKey = 0x800;
inline constexpr uint32_t kSecLastKeyAccepted = 0x1000;

inline constexpr size_t kFrameTextRoom = 2047;
inline constexpr size_t kRecvRoom = 4096;

// How far earlier calls scanned the frame at the start of RecvBuf, so that
// a frame arriving in blocks is read once: Start is the frame's first byte
// (0: nothing known), Checked the text bytes after it known to be digits or
// code characters (up to the first byte that is none).
struct QVDRV_RecvScan_t {
  uint8_t Start;
  uint32_t Checked;
};

struct QVDRV_Context_t {
  uint8_t DevType;
  uint32_t DeviceId;
  QVDRV_Device_t Device;
  QVDRV_CmdParams_t Params;
  QVDRV_CmdPointers_t ParamPointers;  // what Params.CallNumber and Params.ProfilePtr stand for
  QVDRV_UpdCtx_t Update;
  QVDRV_HdlcLog_t HdlcLog;
  QVDRV_GsmLog_t GsmLog;
  QVDRV_CallHist_t CallHist;
  QVDRV_AnswerBuf_t Answer;
  QVDRV_OutPacket_t Output;
  QVDRV_Security_t Security;
  uint8_t FrameKind;
  uint8_t FrameText[kFrameTextRoom];
  uint16_t FrameLength;
  uint8_t RecvBuf[kRecvRoom];
  uint32_t RecvCount;
  QVDRV_RecvScan_t RecvScan;
  // The packet log on standard output: 0 (a zeroed record) on, else off.
  // The owner's choice: InitContext keeps it.
  uint8_t PacketLogOff;
};

inline constexpr uint8_t kDevTypeUnknown = 255;

// The device type that selects the profile layouts: type 5 becomes 9 or 10
// by the variant flags of the hardware information.
uint8_t EffectiveDevType(uint8_t devType, const QVDRV_HwInfo_t& hw);

}  // namespace qv
