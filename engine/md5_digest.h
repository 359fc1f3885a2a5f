// MD5 (RFC 1321) of firmware images.
#pragma once
#include <cstddef>
#include <cstdint>

namespace qv {

inline constexpr size_t kMd5Size = 16;

// The digest of n bytes; false when the library refuses.
bool Md5Digest(const uint8_t* data, size_t n, uint8_t out[kMd5Size]);
// The four chaining words after n bytes, without the final padding and
// length, each least significant byte first; n must be a whole number of
// 64-byte blocks.
bool Md5ChainState(const uint8_t* data, size_t n, uint8_t out[kMd5Size]);

}  // namespace qv
