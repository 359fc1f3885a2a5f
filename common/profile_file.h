// Profile files: "<folder>/<name>.qvp", each the 1024-byte ProfileImage.
// File names are taken as bytes; on this platform they are UTF-8.
#pragma once
#include <cstddef>
#include <string>

#include "common/file_io.h"
#include "engine/profile.h"

namespace qv {

// The longest file name (in bytes) the file systems take.
inline constexpr size_t kFileNameLimit = 255;

// A name that can become a file name in the profile folder: not empty, no
// '/', '\\' or NUL, not starting with '.' (so neither "." nor ".." nor a
// hidden file), and with ".qvp" at most kFileNameLimit bytes. The reserved
// names are the caller's concern.
bool IsSafeProfileName(const std::string& name);

// The profile name of a path "…/<name>.qvp" (extension in lower case), or
// an empty text when the path is no profile file or the name is "---".
std::string ProfileNameFromPath(const std::string& path);

// True when the file holds a valid profile image (its first 1024 bytes; a
// longer file is accepted), which is then unpacked into `profile`. On false
// `profile` is unchanged.
bool ReadProfileFile(const std::string& path, QVDRV_Profile_t& profile);
// The same; on false `reason` says why for the log, empty when there is no
// such file.
bool ReadProfileFile(const std::string& path, QVDRV_Profile_t& profile, std::string& reason);

// Replaces the file by the image of the profile, readable by its owner only.
FileWriteResult WriteProfileFile(const std::string& path, const QVDRV_Profile_t& profile);

}  // namespace qv
