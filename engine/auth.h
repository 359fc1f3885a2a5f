// Authorisation of a controller and the session key of its command packets.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/context.h"

namespace qv {

// Bytes of the decrypted challenge whose exclusive or forms MixBytes; the
// controllers use the same pairs.
inline constexpr uint8_t kMixPairs[4][2] = {{1, 14}, {4, 11}, {7, 8}, {2, 13}};

enum AuthState : int {
  kAuthUserKey = 0,     // the user key or a key-table key
  kAuthDefaultKey = 1,  // the controller has no password
  kAuthLastKey = 2,     // the key last sent with SetKey
  kAuthNone = 3,
};

// Clears the table and puts the default key (16 characters, from the
// settings) into both the default and the user key.
void ResetKeyStore(QVDRV_KeyTable_t& table, const char* defaultKey);

// Tries one 16-byte key on the 26-byte request; on success makes it the
// current key, derives the session key and MixBytes and gives the check word.
bool TryKey(const uint8_t* key, const uint8_t* request, QVDRV_Security_t& security, uint16_t& checkWord);

// Identifies the controller from the request's version word and searches
// the keys in order: default key, key table, user key, last SetKey key.
bool ParseAuthRequest(QVDRV_Security_t& security, const uint8_t* request, uint16_t id, QVDRV_HwInfo_t& hw,
                      QVDRV_Context_t& context);

// Writes the 24-byte answer block and turns stirring on; returns its end.
uint8_t* MakeAuthAnswer(QVDRV_Security_t& security, uint8_t* out);

bool IsAuthorised(const QVDRV_Security_t& security);
bool IsDefaultKey(const QVDRV_Security_t& security);
bool IsLastKey(const QVDRV_Security_t& security);
int GetAuthState(const QVDRV_Context_t& context);

}  // namespace qv
