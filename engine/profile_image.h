// The 1024-byte file form of a profile (the content of a .qvp file).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/profile.h"

namespace qv {

inline constexpr size_t kProfileImageSize = 1024;
inline constexpr uint32_t kProfileImageVersion = 3;

// Bytes 0..3 version (big-endian), 16..1017 profile fields as raw bytes,
// 1020..1023 CRC-32/MPEG-2 of bytes 0..1019 (big-endian); the rest zero.
struct ProfileImage {
  uint8_t Bytes[kProfileImageSize];
};
static_assert(sizeof(ProfileImage) == kProfileImageSize);

inline constexpr int kImageLoaded = 0;
inline constexpr int kImageBadCrc = -1;
inline constexpr int kImageBadVersion = -2;

// Writes a version 3 image; returns its CRC.
uint32_t SaveProfileImage(ProfileImage& image, const QVDRV_Profile_t& profile);
// Reads an image of version 0..3 into the profile: kImageLoaded, or
// kImageBadCrc / kImageBadVersion with the profile unchanged. Fields the
// version does not carry keep their values.
int LoadProfileImage(QVDRV_Profile_t& profile, const ProfileImage& image);

}  // namespace qv
