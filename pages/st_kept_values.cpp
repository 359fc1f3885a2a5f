/*
 * Copies chosen four-byte words between two profile images by byte offset, with compile-time
 * checks that tie two offset constants to the real structure layout.
 */
#include "pages/st_kept_values.h"

#include <cstring>

namespace qv {

static_assert(offsetof(QVDRV_Profile_t, InputWords) == kInputWordAt[0]);
static_assert(offsetof(QVDRV_Profile_t, Flags372) == kFlags372At);

void TakeWords(const QVDRV_Profile_t& packed, QVDRV_Profile_t& profile, std::initializer_list<size_t> offsets) {
  const auto* from = reinterpret_cast<const unsigned char*>(&packed);
  auto* to = reinterpret_cast<unsigned char*>(&profile);
  // Each offset must leave four bytes inside the profile; no bounds are checked.
  for (size_t at : offsets) std::memcpy(to + at, from + at, 4);
}

}  // namespace qv
