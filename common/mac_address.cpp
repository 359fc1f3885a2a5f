/*
 * Prints the six bytes in array order without separators, zero-padded, so 0x0A gives "0A".
 */
#include "common/mac_address.h"

#include "common/format_std_string.h"

namespace qv {

std::string FormatMacAddress(const uint8_t mac[6]) {
  return FormatStdString("%02X%02X%02X%02X%02X%02X", mac[0], mac[1], mac[2], mac[3], mac[4], mac[5]);
}

}  // namespace qv
