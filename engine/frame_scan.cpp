#include "engine/frame_scan.h"

#include <cstring>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/decode128.h"
#include "engine/engine_log.h"
#include "engine/frame_coder.h"
#include "engine/frames.h"

namespace qv {
namespace {

constexpr int kScanAgain = 100;

constexpr size_t kHexMinHeld = 41;
constexpr size_t kHexMinDigits = 40;  // identifier, one block, CRC-16
constexpr size_t kHexDigitsPerBlock = 32;
constexpr size_t kHexIdDigits = 8;  // identifier and CRC-16
constexpr size_t kAuthMinHeld = 10;
constexpr size_t kCrcSize = 2;

int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

size_t Held(const QVDRV_Context_t& ctx) { return ctx.RecvCount < kRecvRoom ? ctx.RecvCount : kRecvRoom; }

// The text bytes after the frame start that an earlier call found to be
// digits or code characters.
size_t CheckedText(const QVDRV_Context_t& ctx) {
  const QVDRV_RecvScan_t& scan = ctx.RecvScan;
  const size_t held = Held(ctx);
  if (held == 0 || scan.Start != ctx.RecvBuf[0] || scan.Checked >= held) return 0;
  return scan.Checked;
}

void RememberText(QVDRV_Context_t& ctx, size_t checked) { ctx.RecvScan = {ctx.RecvBuf[0], uint32_t(checked)}; }

// Whether a decoder of groups of the given size, fed n characters whose
// first non-code character is at stop, sees the text end: the stop lies
// inside a whole group or starts the group behind the last whole one.
bool GroupedTextEnded(size_t stop, size_t n, size_t group) {
  return stop < n && (stop % group == 0 || stop / group * group + group <= n);
}

// The cipher text of length decoded bytes: whole blocks that leave the CRC-16 behind them.
size_t CipherLength(size_t decoded) {
  const size_t cipher = decoded & ~size_t(15);
  return cipher + kCrcSize <= decoded ? cipher : 0;
}

int ScanHex(QVDRV_Context_t& ctx, uint8_t* frame, size_t& length) {
  const uint8_t* buf = ctx.RecvBuf;
  const size_t held = Held(ctx);
  size_t digits = CheckedText(ctx);
  while (1 + digits < held && HexValue(buf[1 + digits]) >= 0) ++digits;
  if (1 + digits == held) {
    RememberText(ctx, digits);
    // The digits may go on: wait for more bytes.
    EngineLog(ctx, held < kHexMinHeld ? "*** s0\n" : "*** s1\n");
    return kScanNone;
  }
  // A run already ended by another byte is judged at once, however short:
  // a stray '!' in the controller's text must not hold up the frames behind it.
  if (digits < kHexMinDigits || digits % 2 != 0 || (digits - kHexIdDigits) % kHexDigitsPerBlock != 0) {
    CutRecvBuf(ctx, 1 + digits);
    EngineLog(ctx, "*** s2\n");
    return kScanAgain;
  }
  const size_t bytes = digits / 2;
  for (size_t i = 0; i < bytes; ++i) frame[i] = uint8_t(HexValue(buf[1 + 2 * i]) << 4 | HexValue(buf[2 + 2 * i]));
  CutRecvBuf(ctx, 1 + digits);
  // The identifier is not covered by the CRC of a received frame.
  if (Crc16(frame + 2, bytes - 2) != 0) {
    EngineLog(ctx, "*** s3\n");
    return kScanAgain;
  }
  EngineLog(ctx, "*** s4\n");
  std::memmove(frame, frame + 2, bytes - 2);
  length = bytes - 2;
  return kScanData;
}

int ScanAuth(QVDRV_Context_t& ctx, uint8_t* frame, size_t& length) {
  const uint8_t* buf = ctx.RecvBuf;
  const size_t held = Held(ctx);
  const char kind = char(buf[0]);
  const size_t idSize = kind == kFrameAuth32 ? 4 : 2;
  const size_t bytes = idSize + kAuthRequestSize;
  if (held < kAuthMinHeld) {
    EngineLog(ctx, "*** a%c0\n", kind);
    return kScanNone;
  }
  for (size_t i = 0; i < bytes; ++i) {
    const size_t high = 1 + 2 * i;
    if (high >= held) {
      EngineLog(ctx, "*** a%c61\n", kind);
      return kScanNone;
    }
    const int h = HexValue(buf[high]);
    if (h < 0) {
      CutRecvBuf(ctx, high);
      EngineLog(ctx, "*** a%c1 (%d)\n", kind, int(high));
      return kScanAgain;
    }
    if (high + 1 >= held) {
      EngineLog(ctx, "*** a%c60\n", kind);
      return kScanNone;
    }
    const int l = HexValue(buf[high + 1]);
    if (l < 0) {
      CutRecvBuf(ctx, high + 1);
      EngineLog(ctx, "*** a%c2 (%d)\n", kind, int(high + 1));
      return kScanAgain;
    }
    frame[i] = uint8_t(h << 4 | l);
  }
  CutRecvBuf(ctx, 1 + 2 * bytes);
  if (Crc16(frame + idSize, kAuthRequestSize) != 0) {
    EngineLog(ctx, "*** a%c3\n", kind);
    return kScanAgain;
  }
  EngineLog(ctx, "*** a%c4\n", kind);
  length = bytes;
  return kind == kFrameAuth32 ? kScanAuth32 : kScanAuth16;
}

int ScanBase64(QVDRV_Context_t& ctx, uint8_t* frame, size_t& length) {
  const size_t n = Held(ctx) - 1;
  const uint8_t* text = ctx.RecvBuf + 1;
  size_t code = CheckedText(ctx);
  while (code < n && Decode64Char(text[code]) >= 0) ++code;
  if (!GroupedTextEnded(code, n, 4)) {
    RememberText(ctx, code);
    return kScanNone;
  }
  bool ended = false;
  const size_t groups = Decode64(frame, reinterpret_cast<const char*>(text), n, ended);
  CutRecvBuf(ctx, 1 + 4 * groups);
  const size_t decoded = 3 * groups;
  if (decoded <= 15) {
    EngineLog(ctx, "*** u1\n");
    return kScanAgain;
  }
  const size_t cipher = CipherLength(decoded);
  if (cipher == 0 || Crc16(frame, cipher + kCrcSize) != 0) {
    EngineLog(ctx, "*** u2\n");
    return kScanAgain;
  }
  length = cipher + kCrcSize;
  return kScanData;
}

int ScanBase128(QVDRV_Context_t& ctx, uint8_t* frame, size_t& length) {
  const size_t n = Held(ctx) - 1;
  const uint8_t* text = ctx.RecvBuf + 1;
  size_t code = CheckedText(ctx);
  while (code < n && Decode128Char(text[code]) >= 0) ++code;
  if (!GroupedTextEnded(code, n, 8)) {
    RememberText(ctx, code);
    return kScanNone;
  }
  bool complete = false;
  const size_t groups = Decode128(frame, text, n, complete);
  CutRecvBuf(ctx, 1 + 8 * groups);
  const size_t decoded = 7 * groups;
  if (decoded < 16) return kScanAgain;
  const size_t cipher = CipherLength(decoded);
  if (cipher == 0 || Crc16(frame, cipher + kCrcSize) != 0) return kScanAgain;
  length = cipher + kCrcSize;
  return kScanData;
}

}  // namespace

void CutRecvBuf(QVDRV_Context_t& context, size_t n) {
  const size_t held = Held(context);
  if (n > held) n = held;
  std::memmove(context.RecvBuf, context.RecvBuf + n, held - n);
  std::memset(context.RecvBuf + held - n, 0, n);
  context.RecvCount = uint32_t(held - n);
  if (n) context.RecvScan = {};
}

int ScanFrame(QVDRV_Context_t& context, uint8_t (&frame)[kScanRoom], size_t& length) {
  length = 0;
  for (;;) {
    const size_t held = Held(context);
    size_t start = 0;
    while (start < held && !IsFrameStart(context.RecvBuf[start])) ++start;
    if (start == held) return kScanNone;
    if (start) CutRecvBuf(context, start);

    int result = kScanNone;
    switch (context.RecvBuf[0]) {
      case kFrameHex: result = ScanHex(context, frame, length); break;
      case kFrameAuth16:
      case kFrameAuth32: result = ScanAuth(context, frame, length); break;
      case kFrameBase64: result = ScanBase64(context, frame, length); break;
      default: result = ScanBase128(context, frame, length); break;
    }
    if (result != kScanAgain) return result;
  }
}

}  // namespace qv
