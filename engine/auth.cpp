/*
 * Authorises a controller and prepares its session key. ParseAuthRequest identifies the device and
 * runs the stored keys through TryKey, which on success leaves the current key, session key and
 * MixBytes in the security record. MakeAuthAnswer then builds the reply from that record, so it
 * must follow an accepted request. SecFlags carries the outcome to the state queries.
 */
#include "engine/auth.h"

#include <openssl/crypto.h>

#include <cstring>

#include "engine/aes128.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/engine_log.h"
#include "engine/frames.h"
#include "engine/identify.h"
#include "engine/memtext.h"

namespace qv {
namespace {

constexpr size_t kChallenge = 16;
// The version word follows the 16 encrypted bytes and their 4 CRC bytes.
constexpr size_t kVersionAt = 20;

bool Try(const void* key, const uint8_t* request, QVDRV_Security_t& security, QVDRV_HwInfo_t& hw) {
  uint16_t check = 0;
  if (!TryKey(static_cast<const uint8_t*>(key), request, security, check)) return false;
  hw.KeyCheck = check;
  return true;
}

// Stops at the first accepted key. A table entry for this id decides the matter: if its key is
// refused, neither the user key nor the last key is tried.
bool SearchKeys(QVDRV_Security_t& security, const uint8_t* request, uint16_t id, QVDRV_HwInfo_t& hw) {
  const QVDRV_KeyTable_t* table = security.KeyTable;
  if (table) {
    if (Try(table->DefaultKey, request, security, hw)) {
      security.SecFlags |= kSecDefaultKey;
      return true;
    }
    // A larger Count would lead the loop past the table's arrays.
    const int count = table->Count < kKeyTableRoom ? table->Count : kKeyTableRoom;
    for (int i = 0; i < count; ++i)
      if (table->Ids[i] == id) return Try(table->Keys[i], request, security, hw);
    if (Try(table->UserKey, request, security, hw)) return true;
  }
  // TryKey writes into security, so it gets a copy of the key instead of a pointer into the same
  // record.
  uint8_t lastKey[kKeyLength];
  std::memcpy(lastKey, security.LastKey, sizeof lastKey);
  const bool accepted = Try(lastKey, request, security, hw);
  OPENSSL_cleanse(lastKey, sizeof lastKey);
  if (accepted) security.SecFlags |= kSecLastKeyAccepted;
  return accepted;
}

}  // namespace

void ResetKeyStore(QVDRV_KeyTable_t& table, const char* defaultKey) {
  std::memset(&table, 0, sizeof table);
  // A shorter key stays zero-padded from the memset above.
  const size_t n = StrNLen(defaultKey, kKeyLength);
  if (n) std::memcpy(table.DefaultKey, defaultKey, n);
  std::memcpy(table.UserKey, table.DefaultKey, kKeyLength);
}

bool TryKey(const uint8_t* key, const uint8_t* request, QVDRV_Security_t& security, uint16_t& checkWord) {
  if (!key || !request) return false;
  uint8_t plain[kChallenge + 4];
  std::memcpy(security.Aes, key, sizeof security.Aes);
  bool accepted = Aes128DecryptEcb(key, request, plain, kChallenge);
  std::memcpy(plain + kChallenge, request + kChallenge, 4);
  // The CRC is sent unencrypted behind the challenge. Running the CRC over data followed by its
  // own big-endian CRC gives 0, so only a key that decrypts correctly passes.
  accepted = accepted && Crc32Mpeg2(plain, sizeof plain) == 0;
  if (accepted) {
    uint8_t material[16];
    std::memcpy(material, plain, 8);
    // MakeAuthAnswer sends this same ring, so it must not change between the two calls.
    std::memcpy(material + 8, security.RandomRing, 8);
    checkWord = Crc16(material, sizeof material);
    // For example, MixBytes[0] is plain[1] ^ plain[14].
    for (int i = 0; i < 4; ++i) security.MixBytes[i] = plain[kMixPairs[i][0]] ^ plain[kMixPairs[i][1]];
    std::memcpy(security.CurrentKey, key, kKeyLength);
    std::memcpy(security.Aes, material, sizeof security.Aes);
    accepted = Aes128EncryptEcb(material, security.CurrentKey, security.SessionKey, 16);
    OPENSSL_cleanse(material, sizeof material);
    if (accepted) security.SecFlags |= kSecAuthorised;
  }
  OPENSSL_cleanse(plain, sizeof plain);
  return accepted;
}

bool ParseAuthRequest(QVDRV_Security_t& security, const uint8_t* request, uint16_t id, QVDRV_HwInfo_t& hw,
                      QVDRV_Context_t& context) {
  security.SecFlags &= ~(kSecStirring | kSecDefaultKey | kSecLastKeyAccepted);
  hw.Lite = 0;
  hw.V51 = 0;
  hw.Variant9 = 0;
  hw.Variant10 = 0;
  if (!request) return false;

  // The version word is not encrypted, so the device type is known even if every key is refused.
  context.DevType = IdentifyController(GetBe32(request + kVersionAt), hw);
  EngineLog(context, "\n *** AUTH_FLASH: Sz=%d SectorSz=%d UpdateSz=%d", hw.FlashCode, hw.SectorSize, hw.UpdateSize);

  if (SearchKeys(security, request, id, hw)) return true;
  // A refusal also withdraws an authorisation from an earlier request.
  security.SecFlags = (security.SecFlags & ~kSecAuthorised) | kSecStirring | kSecAllRefused;
  return false;
}

uint8_t* MakeAuthAnswer(QVDRV_Security_t& security, uint8_t* out) {
  std::memcpy(security.Aes, security.CurrentKey, sizeof security.Aes);
  if (!Aes128EncryptEcb(security.CurrentKey, security.RandomRing, out, 16)) std::memset(out, 0, 16);
  // The CRC covers the plain ring, not the encrypted bytes written before it.
  PutBe32(out + 16, Crc32Mpeg2(security.RandomRing, 16));
  std::memcpy(out + 20, security.MixBytes, 4);
  security.SecFlags |= kSecStirring;
  return out + kAuthAnswerSize;
}

bool IsAuthorised(const QVDRV_Security_t& security) { return security.SecFlags & kSecAuthorised; }
bool IsDefaultKey(const QVDRV_Security_t& security) { return security.SecFlags & kSecDefaultKey; }
bool IsLastKey(const QVDRV_Security_t& security) { return security.SecFlags & kSecLastKeyAccepted; }

int GetAuthState(const QVDRV_Context_t& context) {
  const QVDRV_Security_t& security = context.Security;
  // The key flags count only while authorised. Table and user keys set neither flag, so both end
  // as kAuthUserKey.
  if (!IsAuthorised(security)) return kAuthNone;
  if (IsDefaultKey(security)) return kAuthDefaultKey;
  if (IsLastKey(security)) return kAuthLastKey;
  return kAuthUserKey;
}

}  // namespace qv
