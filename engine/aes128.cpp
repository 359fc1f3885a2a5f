#include "engine/aes128.h"

#include <openssl/aes.h>
#include <openssl/crypto.h>

namespace qv {
namespace {

// The block functions, not the EVP interface: an EVP context costs a
// provider look-up and a context per call, tens of microseconds once the
// caches are cold, against a few for the key schedule and the blocks of a
// frame here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool RunEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n, bool encrypt) {
  if (!key || n % kAesBlock != 0) return false;
  if (n == 0) return true;
  if (!in || !out) return false;
  AES_KEY schedule;
  const int set = encrypt ? AES_set_encrypt_key(key, 128, &schedule) : AES_set_decrypt_key(key, 128, &schedule);
  if (set == 0) {
    for (size_t at = 0; at < n; at += kAesBlock) {
      if (encrypt) {
        AES_encrypt(in + at, out + at, &schedule);
      } else {
        AES_decrypt(in + at, out + at, &schedule);
      }
    }
  }
  OPENSSL_cleanse(&schedule, sizeof schedule);
  return set == 0;
}
#pragma GCC diagnostic pop

}  // namespace

bool Aes128EncryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n) {
  return RunEcb(key, in, out, n, true);
}

bool Aes128DecryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n) {
  return RunEcb(key, in, out, n, false);
}

}  // namespace qv
