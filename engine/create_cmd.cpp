/*
 * Packs pending commands into one packet, highest priority first. CreateCmd asks NextCmdCode for a
 * code, lets Builder write the item behind the bytes used so far, then clears the command's bit.
 * An item that does not fit or lacks its data ends the packet, so lower priority commands wait
 * with it. The size checks, the field widths and several layouts depend on device type and
 * firmware. Some items also update the context, which is done only once their room is assured.
 */
#include "engine/create_cmd.h"

#include <cstring>

#include "engine/byte_order.h"
#include "engine/cmd_techprm.h"
#include "engine/commands.h"
#include "engine/device_time.h"
#include "engine/engine_log.h"
#include "engine/profile_codec.h"
#include "engine/random_gen.h"
#include "engine/report_ring.h"
#include "engine/update_blocks.h"

namespace qv {
namespace {

constexpr size_t kSmallRoomItem = 10;  // SetVcCall and SmsTxtRpt

// Zero bytes without stop means the command is dropped: its bit is cleared although nothing is
// sent.
struct Placement {
  size_t bytes;  // item bytes written
  bool stop;     // the packet ends here, the command stays pending
};

constexpr Placement Placed(size_t n) { return {n, false}; }
constexpr Placement Dropped() { return {0, false}; }
constexpr Placement Stop() { return {0, true}; }

struct Builder {
  QVDRV_Context_t& ctx;
  uint8_t devType;
  uint32_t fw;
  size_t used;
  // Refers to CreateCmd's own mask, so bits cleared in its loop are visible here too.
  uint32_t& mask;

  bool Fits(size_t size) const { return CmdRoom(used, size, devType, fw); }
  uint8_t* Cursor() const { return ctx.Output.Items + used; }
  QVDRV_CmdParams_t& Params() const { return ctx.Params; }
  const QVDRV_HwInfo_t& Hw() const { return ctx.Device.HwInfo; }

  // Writes a fixed item of code and the given argument bytes when it fits.
  Placement Fixed(uint8_t code, const uint8_t* args, size_t n) const {
    // The code byte counts towards the size. The check comes before any write, so a stopped item
    // leaves the output unchanged.
    if (!Fits(1 + n)) return Stop();
    uint8_t* p = Cursor();
    *p = code;
    if (n) std::memcpy(p + 1, args, n);
    return Placed(1 + n);
  }

  // Lengths come from the effective type (9 or 10 for the type 5 variants), but the room check
  // uses the plain device type. A missing profile, a zero size or a packed length other than the
  // expected one keeps the command pending; bytes already written lie beyond the used count and
  // are not sent.
  Placement Profile(uint8_t code) const {
    QVDRV_Profile_t* profile = ctx.ParamPointers.Profile;
    if (!profile) return Stop();
    const uint8_t eff = EffectiveDevType(devType, Hw());
    const int part = code == SetProfil1 ? 1 : 2;
    const size_t size = part == 1 ? ProfilPart1Size(eff, fw) : ProfilPart2Size(eff, fw);
    if (size == 0 || !Fits(1 + size)) return Stop();
    uint8_t* p = Cursor();
    *p = code;
    if (PackProfil(p + 1, size, *profile, part, eff, fw) != size) return Stop();
    return Placed(1 + size);
  }

  Placement Telemetry() const {
    uint8_t args[4];
    const uint32_t word = TlmetryFlags(Params(), devType);
    // Type 7 gets a 5-byte item with a 32-bit word, other types a 3-byte item.
    if (devType == 7) return Fixed(SetTlmetry, args, size_t(PutBe32(args, word) - args));
    return Fixed(SetTlmetry, args, size_t(PutBe16(args, word) - args));
  }

  Placement VoiceCall() const {
    if (CmdRoomFor(used, devType, fw) < kSmallRoomItem) return Stop();
    uint8_t* p = Cursor();
    p[0] = SetVcCall;
    p[1] = uint8_t((Params().TlmFlags & 1) << 7);
    // Text that does not parse still yields a full item with a zeroed number. The pointer and its
    // Params counterpart are both cleared so that they stay in step.
    if (!ParseBcdNumber(ctx.ParamPointers.CallNumber, p + 2)) {
      std::memset(p + 2, 0, 8);
      ctx.ParamPointers.CallNumber = nullptr;
      Params().CallNumber = 0;
    }
    return Placed(kSmallRoomItem);
  }

  bool Points32() const { return (devType == 5 && (fw >= 104 || Hw().Variant10)) || devType == 6 || devType == 7; }

  Placement Points() const {
    QVDRV_CmdParams_t& prm = Params();
    // Code, set, from and count take 1+4+4+2 = 11 bytes in the wide form and 1+2+2+2 = 7 in the
    // narrow one; type 0 has a one-byte count, giving 6.
    const size_t size = Points32() ? 11 : devType == 0 ? 6 : 7;
    if (!Fits(size)) return Stop();
    // The corrected pointer is stored back into the parameters, so this follows the room check: a
    // postponed request keeps its original value.
    prm.PointFrom = uint32_t(CORRECT_PTR(int32_t(prm.PointFrom), devType, ctx.Device));
    uint8_t* p = Cursor();
    *p++ = GetPoints;
    if (size == 11) {
      p = PutBe32(p, prm.PointSet);
      p = PutBe32(p, prm.PointFrom);
      PutBe16(p, prm.PointCount);
      EngineLog(ctx, " P32:Set=%x From=%d Rm=%x\n", prm.PointSet, int32_t(prm.PointFrom), prm.PointCount);
    } else {
      p = PutBe16(p, prm.PointSet);
      p = PutBe16(p, prm.PointFrom);
      if (size == 6)
        *p = uint8_t(prm.PointCount);
      else
        PutBe16(p, prm.PointCount);
      EngineLog(ctx, " P16:Set=%x From=%d Rm=%x DevId=%d\n", prm.PointSet, int32_t(prm.PointFrom), prm.PointCount,
                devType);
    }
    return Placed(size);
  }

  Placement UpdateBlocks() const {
    // The packer receives the remaining room instead of a fixed size to test; a result of 0 keeps
    // the command pending.
    const size_t placed = PackSetUpdBlk(Cursor(), CmdRoomFor(used, devType, fw), mask, ctx.Update, devType, fw);
    return placed ? Placed(placed) : Stop();
  }

  Placement Key() const {
    // Checked ahead of Fixed's own test so that LastKey changes only when the key really enters
    // the packet.
    if (!Fits(17)) return Stop();
    std::memcpy(ctx.Security.LastKey, Params().NewKey, 16);
    return Fixed(SetKey, Params().NewKey, 16);
  }

  Placement HwId() const {
    uint8_t args[4];
    if (devType == 5 || devType == 6) return Fixed(SetHwId, args, size_t(PutBe32(args, Params().NewId) - args));
    return Fixed(SetHwId, args, size_t(PutBe16(args, Params().NewId) - args));
  }

  Placement Ack() const {
    const QVDRV_CmdParams_t& prm = Params();
    // These special values are sent as they are; advancing them by AckCount would turn them into
    // different ones.
    const bool command = prm.PointSet == 0xFFFFFFFF || (prm.PointSet >= 0x12345600 && prm.PointSet <= 0x123456FF);
    const uint32_t pointer = command ? prm.PointSet : AdvancePtr(prm.PointSet, prm.AckCount, devType, ctx.Device);
    uint8_t args[5];
    uint8_t* p = args;
    // The item is 6 bytes here, 4 for type 5 with firmware 103 and 3 otherwise. AckTail is left
    // out of the shortest form.
    if ((devType == 5 && fw >= 104) || devType == 6 || devType == 7) {
      p = PutBe32(p, pointer);
      *p++ = prm.AckTail;
    } else if (devType == 5 && fw == 103) {
      p = PutBe16(p, pointer);
      *p++ = prm.AckTail;
    } else {
      p = PutBe16(p, pointer);
    }
    return Fixed(AckPoints, args, size_t(p - args));
  }

  Placement TechPrm() const {
    const bool variant10 = Hw().Variant10 != 0;
    // This call may change TechPrmReq, so it must precede the packing, which reads the same
    // parameters. The bytes used are taken from the returned cursor, not from this figure.
    const size_t room = TechPrmRoomNeeded(Params(), devType, fw, variant10);
    if (room == 0) return Dropped();
    if (!Fits(room)) return Stop();
    uint8_t* end = devType == 5 && variant10 ? PackGetTechPrmT10(Cursor(), fw) : PackGetTechPrm(Cursor(), Params());
    return Placed(size_t(end - Cursor()));
  }

  Placement Melody() const {
    const uint8_t args[2] = {Params().Melody, Params().Volume};
    return Fixed(PlayTstMly, args, 2);
  }

  Placement ClearStat() {
    uint8_t args[4];
    PutBe32(args, Params().ClrStatMask);
    const Placement r = Fixed(ClrStat, args, 4);
    // Reset only after the mask has been copied into a placed item; after a stop it is kept for
    // the next packet.
    if (!r.stop) Params().ClrStatMask = 0;
    return r;
  }

  Placement Word32(uint8_t code, uint32_t value) const {
    uint8_t args[4];
    PutBe32(args, value);
    return Fixed(code, args, 4);
  }

  Placement SmsText() const {
    if (CmdRoomFor(used, devType, fw) < kSmallRoomItem) return Stop();
    uint8_t* p = Cursor();
    std::memset(p, 0, kSmallRoomItem);
    p[0] = SmsTxtRpt;
    p[1] = 0x02;
    return Placed(kSmallRoomItem);
  }

  Placement ServerAddress() const {
    const QVDRV_Profile_t* profile = ctx.ParamPointers.Profile;
    // 24 is the code byte plus the 23 argument bytes written by PackSetIp.
    if (!profile || !Fits(24)) return Stop();
    uint8_t* p = Cursor();
    *p = SetIp;
    PackSetIp(p + 1, *profile);
    return Placed(24);
  }

  Placement Place(uint8_t code) {
    switch (code) {
      case SetProfil1:
      case SetProfil2: return Profile(code);
      case SetTlmetry: return Telemetry();
      case SetVcCall: return VoiceCall();
      case GetPoints: return Points();
      case SetUpdBlk: return UpdateBlocks();
      case SetKey: return Key();
      case SetHwId: return HwId();
      case AckPoints: return Ack();
      case GetTechPrm: return TechPrm();
      case PlayTstMly: return Melody();
      case ClrStat: return ClearStat();
      case GetHdlcLog: return Word32(code, ctx.HdlcLog.ReadPos);
      case GetGsmLog: return Word32(code, ctx.GsmLog.ReadPos);
      case GetCallHst: return Fixed(code, &ctx.CallHist.Request, 1);
      case SmsTxtRpt: return SmsText();
      case SetIp: return ServerAddress();
      default:  // commands without arguments
        return Fixed(code, nullptr, 0);
    }
  }
};

}  // namespace

// Type 3 gets the larger frame from firmware 111, type 4 from firmware 105.
size_t CmdFrameLimit(uint8_t devType, uint32_t fwVersion) {
  switch (devType) {
    case 0: return 1000;
    case 3: return fwVersion > 110 ? 928 : 400;
    case 4: return fwVersion > 104 ? 928 : 400;
    default: return 928;
  }
}

bool CmdRoom(size_t used, size_t size, uint8_t devType, uint32_t fwVersion) {
  // Adds 4 bytes to the items and rounds up to a multiple of 16. With a limit of 928, 924 item
  // bytes fit exactly; 925 would round up to 944.
  return ((used + size + 19) & ~size_t(15)) <= CmdFrameLimit(devType, fwVersion);
}

size_t CmdRoomFor(size_t used, uint8_t devType, uint32_t fwVersion) {
  // The inverse of CmdRoom: the limit is rounded down to 16 first, so 1000 gives 992 - 4 = 988.
  // Change both together, as items are tested with either one.
  const size_t room = (CmdFrameLimit(devType, fwVersion) & ~size_t(15)) - 4;
  return used < room ? room - used : 0;
}

uint32_t CreateCmd(QVDRV_Context_t& context, uint32_t mask, size_t& packetLength) {
  // Runs before the empty mask test, so the random state is stepped on every call.
  NextRandom(context.Security);
  packetLength = 0;
  if (mask == 0) return 0;

  EngineLogHeader(context, "--- CreateCmd --- ");

  Builder builder{context, context.DevType, context.Device.HwInfo.FwVersion, 0, mask};
  // With mask 0x82 on type 5, firmware 104, AckPoints takes 6 bytes and GetHwInfo 1: the length is
  // 7 and 0 is returned.
  for (;;) {
    const uint8_t code = NextCmdCode(mask);
    if (code != kNoCommand) EngineLog(context, "        : %04X c:%s\n", context.DeviceId, CommandName(code));
    // Also catches kNoCommand (255), the normal end when no sendable bit is left.
    if (code >= GetPts_1_7) break;
    const Placement r = builder.Place(code);
    if (r.stop) break;
    builder.used += r.bytes;
    mask &= ~CmdBit(code);
  }
  packetLength = builder.used;
  return mask;
}

}  // namespace qv
