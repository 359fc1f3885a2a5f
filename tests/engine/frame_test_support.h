// Helpers shared by the frame and authorisation tests.
#pragma once
#include <cctype>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/context.h"
#include "engine/init_context.h"

namespace qv::test {

using Bytes = std::vector<uint8_t>;

// Hex digits to bytes; blanks are skipped.
inline Bytes FromHex(std::string_view hex) {
  Bytes out;
  int high = -1;
  for (const char c : hex) {
    if (std::isspace(static_cast<unsigned char>(c))) continue;
    const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
    if (high < 0) {
      high = v;
    } else {
      out.push_back(uint8_t(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

inline Bytes FromText(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The frame SendCmd left in the context, FrameLength bytes from FrameKind on.
inline Bytes FrameBytes(const QVDRV_Context_t& ctx) {
  if (ctx.FrameLength == 0) return {};
  Bytes out{ctx.FrameKind};
  out.insert(out.end(), ctx.FrameText, ctx.FrameText + ctx.FrameLength - 1);
  return out;
}

inline std::unique_ptr<QVDRV_Context_t> NewContext(const QVDRV_KeyTable_t* keys = nullptr) {
  auto ctx = std::make_unique<QVDRV_Context_t>();
  InitContext(*ctx, keys, nullptr);
  return ctx;
}

// The session key and random ring of the hand-made vectors.
inline const Bytes kVectorSessionKey = FromHex("2B7E151628AED2A6ABF7158809CF4F3C");
inline const Bytes kVectorRing = FromHex("00112233445566778899AABBCCDDEEFF");

// One answer (9C 99, end mark, fill A5) under the vector session key, as a
// hex and a base-64 frame, and its plain payload.
inline const Bytes kAnswerPlain = FromHex("9C99FFA5A5A5A5A5A5A5A5A57160666C");
inline const Bytes kHexAnswerFrame = FromText("!123481F829F686E2620FABD9F90A568F2446158A\n");
inline const Bytes kBase64AnswerFrame = [] {
  Bytes b{0xAA};
  const Bytes text = FromText("WVWfzeRYOW+hsVaALeyaHXMA\n");
  b.insert(b.end(), text.begin(), text.end());
  return b;
}();
// What the answer holds after one of them: length word 12 and the payload without its CRC-32.
inline const Bytes kAnswerPacket = FromHex("000C 9C99FFA5A5A5A5A5A5A5A5A5");

inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A link that has authorised, with stirring off so that the ring stays put.
inline void UseVectorKeys(QVDRV_Context_t& ctx) {
  std::memcpy(ctx.Security.SessionKey, kVectorSessionKey.data(), 16);
  std::memcpy(ctx.Security.RandomRing, kVectorRing.data(), 16);
  ctx.Security.SecFlags = kSecAuthorised;
}

// An answer packet of an earlier block that is still waiting: it is parsed
// first, so the packet of the next block stays in the answer to be looked at.
inline void QueueWaitingPacket(QVDRV_Context_t& ctx) {
  const uint8_t packet[] = {0x00, 0x01, 0xFF};
  std::memcpy(ctx.Answer.Packets + ctx.Answer.Held, packet, sizeof packet);
  ctx.Answer.Held = uint16_t(ctx.Answer.Held + sizeof packet);
}

// The packets held in the answer, as bytes.
inline Bytes AnswerBytes(const QVDRV_Context_t& ctx) {
  return Bytes(ctx.Answer.Packets, ctx.Answer.Packets + ctx.Answer.Held);
}

}  // namespace qv::test
