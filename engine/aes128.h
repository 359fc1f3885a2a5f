// AES-128 in ECB mode over whole 16-byte blocks, no padding.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr size_t kAesBlock = 16;

// Encrypts or decrypts n bytes (a multiple of 16) from in to out; in and out
// may be the same area. False when n is no multiple of 16 or the cipher fails.
bool Aes128EncryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n);
bool Aes128DecryptEcb(const uint8_t key[16], const uint8_t* in, uint8_t* out, size_t n);

}  // namespace qv
