// Draws every top-level window of the program in each state its code sets,
// each page of its tabs in turn, into PNG files of a folder.
#pragma once
#include <string>

namespace devtools {

// The number of files written; -1 when the folder cannot be written.
int DrawGallery(const std::string& folder);

}  // namespace devtools
