// "ports.ini" from any bytes: the parser on the text, and the device path
// lookup that reads the file of the program folder.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_files.h"
#include "link/com_port_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto& [number, path] : qv::ParsePortsFile(text)) {
    if (number < qv::kComPortFirst || number > qv::kComPortLast || path.empty()) __builtin_trap();
    if (path.find('\n') != std::string::npos || path.find_first_of(" \t\r") == 0) __builtin_trap();
    if (std::string_view(" \t\r").find(path.back()) != std::string_view::npos) __builtin_trap();
  }
  qv::fuzz::PutFile(qv::kPortsFileName, data, size);
  for (uint32_t number : {qv::kComPortFirst, 9u, qv::kComPortLast})
    if (qv::ComDevicePath(number, qv::fuzz::RunFolder()).empty()) __builtin_trap();
  return 0;
}
