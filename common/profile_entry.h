// One entry of the profile store: a name and its profile by value.
#pragma once
#include <string>

#include "engine/profile.h"

namespace qv {

// The built-in default entry (never written to disk) and the combo item of
// a profile read from the controller (never loaded from disk).
inline constexpr char kDefaultProfileName[] = "Профиль по умолчанию";
inline constexpr char kControllerProfileName[] = "---";
inline constexpr char kProfileExtension[] = ".qvp";

struct ProfileEntry {
  std::string name;  // the file name without folder and extension (UTF-8)
  QVDRV_Profile_t profile{};
  bool unsaved = false;  // added, renamed or changed since its file was last read or written
  // What its file holds (last read or written), which a failed save puts
  // back; an entry that has no file yet has no saved name.
  std::string savedName;
  QVDRV_Profile_t savedProfile{};
};

}  // namespace qv
