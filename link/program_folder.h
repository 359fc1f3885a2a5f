// The folder of the running program, for the files the link keeps beside it.
#pragma once
#include <string>

namespace qv {

// QV_PROGRAM_DIR when set and not empty, else the folder of /proc/self/exe,
// else ".". No trailing slash.
std::string LinkProgramFolder();

}  // namespace qv
