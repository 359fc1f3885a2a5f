#include "engine/aes128.h"

#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace qv {
namespace {

struct CipherCtxFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CipherCtxFree>;

// Fetched once: a fetch for every run cost more than decrypting a frame.
// The cipher never changes after it and lives as long as the process.
const EVP_CIPHER* AesEcb() {
  static const EVP_CIPHER* const cipher = EVP_CIPHER_fetch(nullptr, "AES-128-ECB", nullptr);
  return cipher;
}

bool RunEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n, int encrypt) {
  if (!key || n % kAesBlock != 0 || n > size_t(INT_MAX)) return false;
  if (n == 0) return true;
  if (!in || !out) return false;
  const EVP_CIPHER* cipher = AesEcb();
  CipherCtx ctx(EVP_CIPHER_CTX_new());
  if (!cipher || !ctx) return false;
  if (EVP_CipherInit_ex2(ctx.get(), cipher, key, nullptr, encrypt, nullptr) != 1) return false;
  if (EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) return false;
  int written = 0;
  if (EVP_CipherUpdate(ctx.get(), out, &written, in, int(n)) != 1 || size_t(written) != n) return false;
  int tail = 0;
  return EVP_CipherFinal_ex(ctx.get(), out + written, &tail) == 1 && tail == 0;
}

}  // namespace

bool Aes128EncryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n) {
  return RunEcb(key, in, out, n, 1);
}

bool Aes128DecryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n) {
  return RunEcb(key, in, out, n, 0);
}

}  // namespace qv
