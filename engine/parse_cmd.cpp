/*
 * Walks the first packet of the assembled answer item by item and hands each item to the parser of
 * its command. A parser returns the position behind its item, which becomes the start of the next
 * one, so parsers need not know each other. The packet is dropped however the walk ends, which
 * lets the next call move on to the following packet.
 */
#include "engine/parse_cmd.h"

#include "engine/answer_buffer.h"
#include "engine/byte_cursor.h"
#include "engine/commands.h"
#include "engine/device_time.h"
#include "engine/engine_log.h"
#include "engine/hwinfo_parse.h"
#include "engine/parse_logs.h"
#include "engine/parse_points.h"
#include "engine/parse_profile.h"
#include "engine/parse_stat.h"
#include "engine/parse_techprm.h"
#include "engine/update_blocks.h"

namespace qv {
namespace {

constexpr uint8_t kEndMark = 0xFF;
constexpr uint8_t kAnswerBit = 0x80;
constexpr uint8_t kCodeBits = 0x1F;

const uint8_t* VoiceCallAnswer(QVDRV_Device_t& device, const uint8_t* data, size_t length) {
  if (length < 1) return nullptr;
  // Both values are stored: zero clears the flag and nonzero sets it, while the other link flags
  // are kept.
  device.LinkFlags = uint8_t((device.LinkFlags & ~kLinkVcCallNonZero) | (data[0] ? kLinkVcCallNonZero : 0));
  return data + 1;
}

}  // namespace

const uint8_t* ParseAnswerItem(QVDRV_Context_t& context, uint8_t code, const uint8_t* data, size_t length) {
  QVDRV_Device_t& device = context.Device;
  const uint8_t devType = context.DevType;
  switch (code) {
    case SetProfil1:
    case SetProfil2:
    case SetTlmetry:
    case SetUpdBlk:
    case SetKey:
    case SetHwId:
    case BatteryOn:
    case BatteryOff:
    case PlayTstMly:
    case ClrStat:
    case GprsClose:
    case GprsFreeze:
    case SetIp:
    // These answers are a code byte alone: returning data unchanged consumes nothing more, and the
    // item still counts as answered.
    case Qry: return data;
    case GetProfil1:
    case GetProfil2: return ParseProfil(device, code, devType, data, length);
    case GetHwInfo: return ParseHwInfo(length, data, device, devType);
    case SetVcCall: return VoiceCallAnswer(device, data, length);
    case AnsSmsRpt: return ParseSmsReport(length, device, devType, data);
    case GetPoints: return ParseGetPoints(length, device, devType, data);
    case GetUpdCtx: return ParseGetUpdCtx(context.Update, data, length);
    case GetTechPrm:
      // The short form belongs to Variant10 of type 5, so the variant flag must be known before
      // this item is parsed.
      if (devType == 5 && device.HwInfo.Variant10) return ParseGetTechPrmShort(device, data, length);
      return ParseGetTechPrm(device, data, length);
    case GetStat: return ParseGetStat(data, length, device, devType);
    case GetHdlcLog: return ParseGetHdlcLog(data, length, device, context.HdlcLog);
    case GetGsmLog: return ParseGetGsmLog(data, length, device, context.GsmLog);
    case GetCallHst: return ParseGetCallHst(context.CallHist, length, data, device);
    case GetIp: return ParseGetIp(data, device, length, devType);
    case GetPts_1_7: return ParseGetPts_1_7(length, device, devType, data);
    default:  // AckPoints, SmsTxtRpt, Null and unknown codes end the packet
      return nullptr;
  }
}

void Parse_Cmd(QVDRV_Context_t& context) {
  QVDRV_AnswerBuf_t& answer = context.Answer;
  if (answer.Held == 0) return;
  EngineLogHeader(context, "--- Parse_Cmd --- ");

  ByteCursor cur(answer.Packets + 2, FirstPacketLength(answer));
  while (cur.Has(1)) {
    const uint8_t byte = *cur.pos;
    // The end mark needs its own test, since 0xFF also has the answer bit set and would pass as
    // code 31.
    if (byte == kEndMark || !(byte & kAnswerBit)) break;
    // Bits 5 and 6 are ignored: 0x85 and 0xE5 both give code 5.
    const uint8_t code = byte & kCodeBits;
    EngineLog(context, "        : %04X p:%s\n", context.DeviceId, CommandName(code));
    cur.Skip(1);
    const uint8_t* end = ParseAnswerItem(context, code, cur.pos, cur.Left());
    // A parser's result is accepted only inside the packet. Items have no common length field to
    // skip by, so nothing behind a failed item can be located.
    if (!end || end < cur.pos || end > cur.end) break;
    // Set only after the parser succeeded. A log answer that the controller refused also gets
    // here, with its bit in RefusedMask set as well.
    context.Device.AnsweredMask |= CmdBit(code);
    cur.pos = end;
  }
  DropAnswerPacket(answer);
}

}  // namespace qv
