/*
 * Converts between the emulator's byte stream and the framed, encrypted messages on the line, in
 * both directions. Incoming bytes gather in a buffer the caller owns; TakeHostFrame cuts one line
 * from it and passes it to the reader its first byte selects, and the ciphertext of a command then
 * goes to OpenPayload. Outgoing items go through SealPayload first, and its result is wrapped by
 * one of the answer frame builders. Two checks are nested: a CRC-16 over the transmitted bytes and
 * a CRC-32 inside the encryption. Nothing is kept here between calls.
 */
#include "emulator/controller_frames.h"

#include <algorithm>
#include <string>

#include "engine/aes128.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/frames.h"
#include "engine/memtext.h"

namespace qv::emu {
namespace {

constexpr size_t kPendingRoom = 16384;

// The XOR constant is not zero, so a CRC asked to be bad always differs from the right one.
uint16_t FrameCrc(const uint8_t* data, size_t n, bool bad) { return uint16_t(Crc16(data, n) ^ (bad ? 0x5A5A : 0)); }

void AppendHex(Bytes& out, const uint8_t* data, size_t n) {
  std::string text(2 * n, '\0');
  HexEncode(text.data(), data, n);
  out.insert(out.end(), text.begin(), text.end());
}

// Lower-case digits are rejected.
int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// On failure out is already resized and may be partly filled.
bool DecodeHex(const uint8_t* text, size_t n, Bytes& out) {
  if (n % 2) return false;
  out.resize(n / 2);
  for (size_t i = 0; i < n / 2; ++i) {
    const int h = HexValue(text[2 * i]);
    const int l = HexValue(text[2 * i + 1]);
    if (h < 0 || l < 0) return false;
    out[i] = uint8_t(h << 4 | l);
  }
  return true;
}

Bytes WithCrc(const Bytes& cipher, bool badCrc) {
  Bytes data = cipher;
  data.resize(cipher.size() + 2);
  PutBe16(data.data() + cipher.size(), FrameCrc(cipher.data(), cipher.size(), badCrc));
  return data;
}

HostFrame ReadCommandHex(const uint8_t* body, size_t n) {
  HostFrame frame;
  Bytes bytes;
  // 40 digits are 20 bytes: id 2, one cipher block 16, CRC 2. Testing the length first keeps
  // size() - 4 from wrapping. The CRC is stored high byte first, so running it over data and CRC
  // together gives 0.
  if (n < 40 || !DecodeHex(body, n, bytes) || (bytes.size() - 4) % 16 != 0 || Crc16(bytes.data(), bytes.size()) != 0) {
    frame.kind = HostFrame::Bad;
    return frame;
  }
  frame.kind = HostFrame::Command;
  frame.id = GetBe16(bytes.data());
  frame.bytes.assign(bytes.begin() + 2, bytes.end() - 2);
  return frame;
}

HostFrame ReadCommandBase64(const uint8_t* body, size_t n) {
  HostFrame frame;
  frame.kind = HostFrame::Bad;
  if (n % 4 != 0) return frame;
  Bytes bytes(n / 4 * 3);
  bool ended = false;
  const size_t groups = Decode64(bytes.data(), reinterpret_cast<const char*>(body), n, ended);
  if (groups != n / 4) return frame;
  // Drops the CRC and the base64 slack by rounding down to whole blocks: 12 groups give 36 bytes,
  // 36 - 2 = 34, so 32 bytes of cipher.
  const size_t cipher = (3 * groups - 2) & ~size_t(15);
  if (cipher == 0 || Crc16(bytes.data(), cipher + 2) != 0) return frame;
  frame.kind = HostFrame::Command;
  frame.bytes.assign(bytes.begin(), bytes.begin() + long(cipher));
  return frame;
}

HostFrame ReadAuthAnswer(const uint8_t* body, size_t n) {
  HostFrame frame;
  frame.kind = HostFrame::Bad;
  Bytes bytes;
  if (n != 56 || !DecodeHex(body, n, bytes) || Crc16(bytes.data(), bytes.size()) != 0) return frame;
  frame.kind = HostFrame::AuthAnswer;
  // Unlike a command's bytes, these 28 still include the two CRC bytes.
  frame.bytes = bytes;
  return frame;
}

}  // namespace

Bytes HexAnswerFrame(uint16_t id, const Bytes& cipher, bool badCrc) {
  Bytes out{kFrameHex};
  uint8_t idBytes[2];
  PutBe16(idBytes, id);
  AppendHex(out, idBytes, 2);
  // The CRC covers the cipher alone here, whereas in a host's hex command it covers the id too.
  const Bytes data = WithCrc(cipher, badCrc);
  AppendHex(out, data.data(), data.size());
  out.push_back('\n');
  return out;
}

Bytes Base64AnswerFrame(const Bytes& cipher, bool badCrc) {
  Bytes data = WithCrc(cipher, badCrc);
  const size_t n = data.size();
  // n keeps the length to encode; the two zeros only extend the buffer behind it.
  data.resize(n + 2, 0);
  std::string text((n + 2) / 3 * 4, '\0');
  text.resize(Encode64(text.data(), data.data(), n, text.size()));
  Bytes out{kFrameBase64};
  out.insert(out.end(), text.begin(), text.end());
  out.push_back('\n');
  return out;
}

// Each 7 bytes become 8 digits of 7 bits, highest first, and a short last group is filled with
// zeros: 18 bytes give 3 groups, 24 characters. Digits from 64 up map to 0xC0 to 0xFF.
Bytes Encode128(const Bytes& data) {
  Bytes out;
  for (size_t at = 0; at < data.size(); at += 7) {
    uint64_t v = 0;
    for (size_t k = 0; k < 7; ++k) v = v << 8 | (at + k < data.size() ? data[at + k] : 0);
    for (int k = 7; k >= 0; --k) {
      const unsigned d = unsigned(v >> (7 * k)) & 127;
      out.push_back(d < 64 ? uint8_t(kFrameAlphabet[d]) : uint8_t(0xC0 + d - 64));
    }
  }
  return out;
}

Bytes Base128AnswerFrame(const Bytes& cipher, bool badCrc) {
  Bytes out{kFrameBase128};
  const Bytes text = Encode128(WithCrc(cipher, badCrc));
  out.insert(out.end(), text.begin(), text.end());
  out.push_back('\n');
  return out;
}

Bytes AuthRequestFrame(bool wide, uint32_t id, const uint8_t body[24], bool badCrc) {
  Bytes out{wide ? kFrameAuth32 : kFrameAuth16};
  uint8_t head[4];
  const size_t idSize = size_t((wide ? PutBe32(head, id) : PutBe16(head, id)) - head);
  AppendHex(out, head, idSize);
  uint8_t tail[26];
  std::copy(body, body + 24, tail);
  PutBe16(tail + 24, FrameCrc(body, 24, badCrc));
  AppendHex(out, tail, sizeof tail);
  out.push_back('\r');
  out.push_back('\n');
  return out;
}

Bytes SealPayload(const uint8_t key[16], const Bytes& items, const Bytes& fill) {
  const size_t n = items.size();
  // Rounds n + 4 up to whole blocks, leaving room for the CRC-32: 12 bytes of items give 16, 13
  // give 32.
  const size_t padded = (n + 19) & ~size_t(15);
  Bytes payload = items;
  // 0xFF marks the end of the items, but is left out when items and CRC fill the blocks exactly,
  // so a reader must also stop at the CRC.
  if (padded - n > 4) {
    payload.push_back(0xFF);
    for (size_t i = 0; payload.size() < padded - 4; ++i) payload.push_back(i < fill.size() ? fill[i] : 0);
  }
  payload.resize(padded);
  PutBe32(payload.data() + padded - 4, Crc32Mpeg2(payload.data(), padded - 4));
  Aes128EncryptEcb(key, payload.data(), payload.data(), padded);
  return payload;
}

// Decrypts in place: after a failed CRC the ciphertext is gone, and on success the padding and CRC
// are still attached.
bool OpenPayload(const uint8_t key[16], Bytes& payload) {
  if (payload.empty() || payload.size() % 16 != 0) return false;
  if (!Aes128DecryptEcb(key, payload.data(), payload.data(), payload.size())) return false;
  return Crc32Mpeg2(payload.data(), payload.size()) == 0;
}

HostFrame TakeHostFrame(Bytes& pending) {
  const auto isStart = [](uint8_t c) { return c == kFrameHex || c == kFrameBase64 || c == kFrameAuth16; };
  auto end = pending.end();
  for (;;) {
    pending.erase(pending.begin(), std::find_if(pending.begin(), pending.end(), isStart));
    // A default frame means no complete line yet; the unfinished one stays in pending for the next
    // call.
    if (pending.empty()) return {};
    end = std::find(pending.begin() + 1, pending.end(), uint8_t('\n'));
    if (end != pending.end()) break;
    if (pending.size() <= kPendingRoom) return {};
    pending.erase(pending.begin());  // a start that never ends: look for the next one
  }
  const uint8_t* body = pending.data() + 1;
  const size_t n = size_t(end - pending.begin()) - 1;
  HostFrame frame;
  switch (pending[0]) {
    case kFrameHex: frame = ReadCommandHex(body, n); break;
    case kFrameBase64: frame = ReadCommandBase64(body, n); break;
    default: frame = ReadAuthAnswer(body, n); break;
  }
  // Bad frames are consumed as well, so repeated calls advance. This must follow the readers, as
  // body points into pending.
  pending.erase(pending.begin(), end + 1);
  return frame;
}

}  // namespace qv::emu
