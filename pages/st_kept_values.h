// What the ST pages keep of the profile: the words that other pages own.
#pragma once
#include <cstddef>
#include <initializer_list>

#include "engine/profile.h"
#include "pages/page_types.h"

namespace qv {

// Copies the 32-bit words at the given profile offsets from packed: a page
// packs its view into a copy and takes back only the words it owns, so the
// converter's other rewrites never reach the profile.
void TakeWords(const QVDRV_Profile_t& packed, QVDRV_Profile_t& profile, std::initializer_list<size_t> offsets);

inline constexpr size_t kInputWordAt[5] = {236, 240, 244, 248, 252};
inline constexpr size_t kFlags372At = 372;
inline constexpr size_t kFlags392At = 392;

}  // namespace qv
