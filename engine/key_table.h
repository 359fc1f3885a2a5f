// The user key and the table of per-controller keys, owned by the manager.
#pragma once
#include <cstdint>

namespace qv {

inline constexpr int kKeyLength = 16;
inline constexpr int kKeyTableRoom = 256;

struct QVDRV_KeyTable_t {
  char UserKey[kKeyLength];  // padded with the key filler character
  uint16_t Count;
  uint16_t Ids[kKeyTableRoom];
  const char* Keys[kKeyTableRoom];  // 16-character keys; entry i's id uses key i
  char DefaultKey[kKeyLength];      // key of a controller without a password, from the settings
};

}  // namespace qv
