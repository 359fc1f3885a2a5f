// COM port numbers 1..32 and the device paths they stand for.
//
// Default table:  COM1..COM8   -> /dev/ttyACM0..7  (USB CDC, the controller's own USB port)
//                 COM9..COM16  -> /dev/ttyUSB0..7  (USB serial adapters)
//                 COM17..COM32 -> /dev/ttyS0..15   (built-in serial ports)
// Overrides, strongest first: the environment variable QV_COM<n> (QV_COM5=/dev/pts/3),
// then a line "COM<n>=<path>" in the file ports.ini of the program folder.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace qv {

inline constexpr uint32_t kComPortFirst = 1;
inline constexpr uint32_t kComPortLast = 32;
inline constexpr const char* kPortsFileName = "ports.ini";

// The default table's path; empty outside 1..32.
std::string DefaultComDevicePath(uint32_t number);

// "COM<n>=<path>" lines of a ports file. Blanks around the key and the path
// are ignored, the key is case-insensitive, CR LF is accepted; lines starting
// with ';' or '#', section headers, numbers outside 1..32 and empty paths are
// skipped. A later line for the same number wins.
std::map<uint32_t, std::string> ParsePortsFile(std::string_view text);

// The path for a number after the overrides; empty outside 1..32.
// programFolder is where ports.ini is looked for. Only a regular file is
// read (its first 64 KB); a ports.ini that is there but cannot be read is
// left out, and problem (when given) says why.
std::string ComDevicePath(uint32_t number, const std::string& programFolder, std::string* problem = nullptr);

// The same with the program folder of platform::GetProgramFolder().
std::string ComDevicePath(uint32_t number, std::string* problem = nullptr);

}  // namespace qv
