// Controller keys as the user types them and as the engine holds them: 16
// Windows-1251 bytes, padded with the key filler character.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/key_table.h"

namespace qv {

// Pads typed keys to 16 characters; part of the link protocol.
inline constexpr char kKeyFiller = '7';
// The key of a controller without a password. The manager takes it as a
// setting (QVDRVManager's constructor) whose default is this value.
inline constexpr const char* kDefaultDeviceKey = "7777777777777777";

// Character i of the destination is byte i of the key (UTF-8 text converted
// to Windows-1251, at most 16 bytes taken), the filler after its end.
void PadUserKey(char (&destination)[kKeyLength], std::string_view text);
void PadUserKey(uint8_t (&destination)[kKeyLength], std::string_view text);

// The padded key without its trailing filler characters, as UTF-8; empty
// when all 16 are filler, that is for a controller without a password.
std::string UnpadUserKey(const char (&key)[kKeyLength]);

}  // namespace qv
