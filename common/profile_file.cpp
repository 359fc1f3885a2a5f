/*
 * Moves a profile between memory and its fixed-size image on disk. Reading opens the file, checks
 * its name, fills the image and lets LoadProfileImage judge it; the first step that fails ends the
 * read. Writing packs the whole image in memory first, so WriteFileAtomically gets complete
 * content.
 */
#include "common/profile_file.h"

#include <cerrno>
#include <cstring>

#include "common/profile_entry.h"
#include "engine/profile_image.h"

namespace qv {

bool IsSafeProfileName(const std::string& name) {
  if (name.empty() || name.front() == '.') return false;
  // ".qvp" takes 4 of the 255 bytes, so a name may have 251; Cyrillic letters count as two each.
  if (name.size() + std::strlen(kProfileExtension) > kFileNameLimit) return false;
  // The length 3 is given because a plain C string would end before the NUL and leave it out of
  // the set.
  return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string ProfileNameFromPath(const std::string& path) {
  const std::string extension = kProfileExtension;
  if (path.size() < extension.size() || path.compare(path.size() - extension.size(), extension.size(), extension) != 0)
    return std::string();
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  const size_t start = slash + 1;
  // The extension holds no '/', so the count cannot fall below zero: "/p/.qvp" gives 7 - 4 - 3 =
  // 0, an empty name.
  std::string name = path.substr(start, path.size() - extension.size() - start);
  if (name == kControllerProfileName) return std::string();
  return name;
}

bool ReadProfileFile(const std::string& path, QVDRV_Profile_t& profile) {
  std::string reason;
  return ReadProfileFile(path, profile, reason);
}

bool ReadProfileFile(const std::string& path, QVDRV_Profile_t& profile, std::string& reason) {
  reason.clear();
  const UniqueFd fd = OpenRegularFileForReading(path);
  if (!fd) {
    // errno is copied at once, before a later call can change it.
    const int error = errno;
    if (!platform::IsMissingFile(error)) reason = platform::FileErrorText(path, error);
    return false;
  }
  if (ProfileNameFromPath(path).empty()) return false;
  ProfileImage image{};
  const long n = ReadFully(fd.Get(), image.Bytes, sizeof image.Bytes);
  if (n < 0) {
    reason = platform::FileErrorText(path, errno);
    return false;
  }
  if (n != static_cast<long>(sizeof image.Bytes)) {
    reason = "shorter than " + std::to_string(sizeof image.Bytes) + " bytes";
    return false;
  }
  if (LoadProfileImage(profile, image) == kImageLoaded) return true;
  reason = "not a profile image";
  return false;
}

FileWriteResult WriteProfileFile(const std::string& path, const QVDRV_Profile_t& profile) {
  ProfileImage image{};
  SaveProfileImage(image, profile);
  return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes),
                             FileAccess::OwnerOnly);
}

}  // namespace qv
