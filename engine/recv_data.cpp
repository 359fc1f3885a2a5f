#include "engine/recv_data.h"

#include <cstring>

#include "engine/auth.h"
#include "engine/byte_order.h"
#include "engine/frame_scan.h"
#include "engine/frames.h"
#include "engine/parse_cmd.h"
#include "engine/payload.h"
#include "engine/random_gen.h"

namespace qv {
namespace {

size_t AppendRecv(QVDRV_Context_t& ctx, const uint8_t* bytes, size_t count) {
  if (!bytes || ctx.RecvCount >= kRecvRoom) return 0;
  size_t take = kRecvRoom - ctx.RecvCount;
  if (take > count) take = count;
  // A library call: the inlined copy of a few bytes costs more.
  std::memmove(ctx.RecvBuf + ctx.RecvCount, bytes, take);
  ctx.RecvCount += uint32_t(take);
  return take;
}

// A full RecvBuf without a complete frame can never complete one: drop the
// frame start (or the bytes, when there is none) so that scanning goes on.
void UnjamRecvBuf(QVDRV_Context_t& ctx) { CutRecvBuf(ctx, IsFrameStart(ctx.RecvBuf[0]) ? 1 : ctx.RecvCount); }

size_t AnswerHeld(const QVDRV_AnswerBuf_t& answer) { return answer.Held < kAnswerRoom ? answer.Held : kAnswerRoom; }

bool AnswerHasRoom(const QVDRV_AnswerBuf_t& answer, size_t length) {
  return AnswerHeld(answer) + 2 + length <= kAnswerRoom;
}

// Appends the decrypted payload without its CRC-32 as one answer packet.
void AddAnswerPacket(QVDRV_AnswerBuf_t& answer, const uint8_t* payload, size_t length) {
  const size_t held = AnswerHeld(answer);
  PutBe16(answer.Packets + held, uint32_t(length));
  std::memcpy(answer.Packets + held + 2, payload, length);
  answer.Held = uint16_t(held + 2 + length);
}

}  // namespace

void RecvData(QVDRV_Context_t& context, const uint8_t* bytes, size_t count) {
  NextRandom(context.Security);
  if (!bytes) count = 0;
  size_t taken = AppendRecv(context, bytes, count);

  uint8_t frame[kScanRoom];
  for (;;) {
    size_t length = 0;
    const int kind = ScanFrame(context, frame, length);
    if (kind == kScanNone) {
      if (context.RecvCount >= kRecvRoom) {
        UnjamRecvBuf(context);
        continue;
      }
      if (taken < count) {
        taken += AppendRecv(context, bytes + taken, count - taken);
        continue;
      }
      break;
    }

    if (kind == kScanData) {
      const size_t cipher = length - 2;
      const size_t packet = cipher - 4;
      if (!AnswerHasRoom(context.Answer, packet)) break;  // the frame is lost
      context.Device.LinkFlags &= uint8_t(~kLinkDecryptFailed);
      if (!DecryptPayload(context.Security, frame, cipher)) {
        context.Device.LinkFlags |= kLinkDecryptFailed;
        return;
      }
      AddAnswerPacket(context.Answer, frame, packet);
      continue;
    }

    const bool wide = kind == kScanAuth32;
    const uint32_t id = wide ? GetBe32(frame) : GetBe16(frame);
    context.Device.AnsweredMask |= kAuthRequestMark;
    context.DeviceId = id;
    ParseAuthRequest(context.Security, frame + (wide ? 4 : 2), uint16_t(id), context.Device.HwInfo, context);
    return;
  }
  Parse_Cmd(context);
}

}  // namespace qv
