/*
 * Computes MD5 in two ways: the finished digest through EVP, and the bare chaining state through
 * the low-level context.
 */
#include "engine/md5_digest.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include "engine/byte_order.h"

namespace qv {

bool Md5Digest(const uint8_t* data, size_t n, uint8_t out[kMd5Size]) {
  unsigned int size = 0;
  return EVP_Digest(data, n, out, &size, EVP_md5(), nullptr) == 1 && size == kMd5Size;
}

// The EVP interface hides the chaining state; the low-level context shows it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
bool Md5ChainState(const uint8_t* data, size_t n, uint8_t out[kMd5Size]) {
  // With whole blocks no bytes wait in the context's buffer, so A to D cover all the input; a
  // length of 0 passes and gives the initial state.
  if (n % 64 != 0) return false;
  MD5_CTX ctx;
  if (MD5_Init(&ctx) != 1 || MD5_Update(&ctx, data, n) != 1) return false;
  PutLe32(out, ctx.A);
  PutLe32(out + 4, ctx.B);
  PutLe32(out + 8, ctx.C);
  PutLe32(out + 12, ctx.D);
  return true;
}
#pragma GCC diagnostic pop

}  // namespace qv
