/*
 * Seals a payload in place and opens it again under the session key. The CRC is added before
 * encryption, so it can be checked only after decryption.
 */
#include "engine/payload.h"

#include <cstring>

#include "engine/aes128.h"
#include "engine/byte_order.h"
#include "engine/crc.h"

namespace qv {
namespace {

constexpr size_t kCrcSize = 4;

}  // namespace

size_t EncryptPayload(QVDRV_Security_t& security, uint8_t* packet, size_t n) {
  if (!packet) return 0;
  const size_t padded = PaddedSize(n);
  const size_t crcAt = padded - kCrcSize;
  // With n = 13 the size is 32: mark at 13, 14 ring bytes, CRC at 28. With n = 12 the CRC follows
  // directly, without a mark.
  if (crcAt > n) {
    packet[n] = kPayloadEndMark;
    std::memcpy(packet + n + 1, security.RandomRing, crcAt - n - 1);
  }
  PutBe32(packet + crcAt, Crc32Mpeg2(packet, crcAt));
  std::memcpy(security.Aes, security.SessionKey, sizeof security.Aes);
  if (!Aes128EncryptEcb(security.Aes, packet, packet, padded)) {
    std::memset(packet, 0, padded);
    return 0;
  }
  return padded;
}

bool DecryptPayload(QVDRV_Security_t& security, uint8_t* payload, size_t length) {
  if (!payload || length == 0 || length % kAesBlock != 0) return false;
  std::memcpy(security.Aes, security.SessionKey, sizeof security.Aes);
  if (!Aes128DecryptEcb(security.Aes, payload, payload, length)) return false;
  // Running this CRC over data plus its own big-endian CRC leaves 0.
  return Crc32Mpeg2(payload, length) == 0;
}

}  // namespace qv
