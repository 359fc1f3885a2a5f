// Texts of "Quorvel.ini": written as UTF-8; a text that is not valid UTF-8
// comes from a file of the Windows program and is read as Windows-1251.
#pragma once
#include <string>
#include <string_view>

namespace qv {

bool IsValidUtf8(std::string_view bytes);

// The text in UTF-8, whichever of the two encodings the file held.
std::string SettingsTextFromFile(std::string_view bytes);

}  // namespace qv
