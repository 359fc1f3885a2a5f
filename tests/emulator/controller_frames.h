// The controller's side of the frames: what it writes and how it reads the
// host's frames.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::emu {

using Bytes = std::vector<uint8_t>;

// Answer frames; the CRC-16 covers the cipher text only.
Bytes HexAnswerFrame(uint16_t id, const Bytes& cipher, bool badCrc);
Bytes Base64AnswerFrame(const Bytes& cipher, bool badCrc);
Bytes Base128AnswerFrame(const Bytes& cipher, bool badCrc);

// 8 code characters per 7 bytes (the last group zero-filled).
Bytes Encode128(const Bytes& data);

// '?' (wide: '#') request: identifier, then the 24 bytes and their CRC-16.
Bytes AuthRequestFrame(bool wide, uint32_t id, const uint8_t body[24], bool badCrc);

// Payload of the given items: end mark, fill, CRC-32, encrypted under key.
Bytes SealPayload(const uint8_t key[16], const Bytes& items, const Bytes& fill);
// Decrypts a payload in place; true when its CRC-32 checks.
bool OpenPayload(const uint8_t key[16], Bytes& payload);

struct HostFrame {
  enum Kind { None, Command, AuthAnswer, Bad } kind = None;
  uint16_t id = 0;  // command frames in hex
  Bytes bytes;      // command: cipher text; auth answer: the 28 bytes
};

// Takes the first complete host frame (up to its line feed) off the front of
// pending; None when no complete frame is held yet.
HostFrame TakeHostFrame(Bytes& pending);

}  // namespace qv::emu
