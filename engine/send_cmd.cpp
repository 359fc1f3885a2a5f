/*
 * Turns pending commands, or the authorisation answer, into one text frame held in the context.
 * For commands, CreateCmd fills Output.Items, EncryptPayload encrypts it in place, and FrameBase64
 * or FrameHex, chosen by device type and firmware, appends a CRC and encodes the result into
 * FrameText. The authorisation answer takes a path of its own, without EncryptPayload.
 */
#include "engine/send_cmd.h"

#include <cstring>

#include "engine/auth.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/create_cmd.h"
#include "engine/device_time.h"
#include "engine/engine_log.h"
#include "engine/frame_coder.h"
#include "engine/frames.h"
#include "engine/memtext.h"
#include "engine/payload.h"

namespace qv {
namespace {

constexpr size_t kCrcSize = 2;

// The length counts the kind byte, the text and the line end, so textLength may be at most
// kFrameTextRoom - 1.
void SetFrame(QVDRV_Context_t& ctx, uint8_t kind, size_t textLength) {
  ctx.FrameKind = kind;
  ctx.FrameText[textLength] = '\n';
  ctx.FrameLength = uint16_t(1 + textLength + 1);
}

// Cipher text of `padded` bytes at Output.Items; false when the text would not fit.
bool FrameBase64(QVDRV_Context_t& ctx, size_t padded) {
  uint8_t* data = ctx.Output.Items;
  // The CRC covers the cipher text, so it has to be computed after encryption.
  PutBe16(data + padded, Crc16(data, padded));
  data[padded + 2] = 0;  // read by the last short group
  data[padded + 3] = 0;
  // One byte of the room is held back for the line end that SetFrame adds.
  const size_t n = Encode64(reinterpret_cast<char*>(ctx.FrameText), data, padded + kCrcSize, kFrameTextRoom - 1);
  if (n == 0) return false;
  SetFrame(ctx, kFrameBase64, n);
  return true;
}

// Unlike the Base64 form, this one puts the device id in front of the cipher text, and the CRC
// runs over both. For 16 cipher bytes the text is 2 * (2 + 16 + 2) = 40 characters.
bool FrameHex(QVDRV_Context_t& ctx, size_t padded) {
  uint8_t* data = ctx.Output.Items;
  uint8_t id[2];
  PutBe16(id, ctx.DeviceId);
  PutBe16(data + padded, Crc16Update(Crc16(id, 2), data, padded));
  const size_t n = 2 * (2 + padded + kCrcSize);
  if (n > kFrameTextRoom - 1) return false;
  char* text = reinterpret_cast<char*>(ctx.FrameText);
  // The inner call runs first and returns the end of its text, where the cipher text continues.
  HexEncode(HexEncode(text, id, 2), data, padded + kCrcSize);
  SetFrame(ctx, kFrameHex, n);
  return true;
}

void BuildAuthAnswerFrame(QVDRV_Context_t& ctx) {
  EngineLogHeader(ctx, "--- ComAuthAns -- ");
  uint8_t* block = ctx.Output.Items;
  PutBe16(block, ctx.DeviceId);
  uint8_t* end = MakeAuthAnswer(ctx.Security, block + 2);
  PutBe16(end, Crc16(block, 2 + kAuthAnswerSize));
  char* text = reinterpret_cast<char*>(ctx.FrameText);
  char* p = HexEncode(text, block, 2 + kAuthAnswerSize + kCrcSize);
  *p++ = '\n';
  *p++ = '\r';
  ctx.FrameKind = kFrameAuth16;
  // p is already past both line ends, so only the kind byte is added.
  ctx.FrameLength = uint16_t(1 + (p - text));
}

}  // namespace

uint32_t SendCmd(QVDRV_Context_t& context, int32_t mask) {
  if (mask < 0) {
    BuildAuthAnswerFrame(context);
    return 0;
  }
  const uint32_t pending = uint32_t(mask);
  // Withheld bits are hidden from CreateCmd and merged back into its result, so they stay pending.
  const uint32_t withheld = IsAuthorised(context.Security) ? 0 : pending & kSecretBearingMask;
  size_t items = 0;
  const uint32_t rest = CreateCmd(context, pending & ~withheld, items) | withheld;
  if (pending == 0) return 0;

  const size_t padded = EncryptPayload(context.Security, context.Output.Items, items);
  const bool framed = padded != 0 &&
                      (UsesBase64Frames(context.DevType, context.Device.HwInfo.FwVersion) ? FrameBase64(context, padded)
                                                                                          : FrameHex(context, padded));
  if (!framed) {
    // Nothing to write: every command stays pending.
    context.FrameLength = 0;
    // Returns the whole mask, not rest: rest may already lack the bits of commands packed into the
    // frame that was not made.
    return pending;
  }
  return rest;
}

}  // namespace qv
