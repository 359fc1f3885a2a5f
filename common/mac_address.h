// The text form of a controller's MAC address.
#pragma once
#include <cstdint>
#include <string>

namespace qv {

// Twelve upper-case hexadecimal digits of a MAC address.
std::string FormatMacAddress(const uint8_t mac[6]);

}  // namespace qv
