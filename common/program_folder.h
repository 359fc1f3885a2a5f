// The folder of the running program, without a trailing '/'; every file
// beside the program (settings, profiles, ST names file) is found through it.
#pragma once
#include "platform/folders.h"

namespace qv {

using platform::GetProgramFolder;

}  // namespace qv
