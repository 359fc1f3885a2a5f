// The server's status document: which controllers it offers, and in which
// state. Parsed from the data of a status answer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Protocol bit of the controllers that this program can configure.
inline constexpr int32_t kDrovikProtocolBit = 8;

// A local date and time as days since 30 December 1899.
struct OleDate {
  double days = 0;
  bool valid = false;
};
OleDate OleDateNow();

struct DeviceListEntry {
  DeviceListEntry();

  // Device type 7: the six low bytes of the id, least significant first, as
  // "%02X" each; otherwise the id in decimal.
  std::string GetIdText() const;
  bool IsSameDevice(const DeviceListEntry& other) const { return id == other.id && protocol == other.protocol; }
  // Takes the newer entry's local time when valid, its GPS time and its state.
  void UpdateFrom(const DeviceListEntry& newer);

  uint64_t id = 1;
  int32_t protocol = 0;
  int32_t device = 0;
  uint64_t num = 1;
  bool isHex = false;
  std::string name = "1";
  std::string phone;
  std::string pass;  // the controller's password: never logged
  OleDate localTime;
  OleDate gpsTime;
  int32_t state = 0;
};

struct ServerStatus {
  // An id of all ones is ignored; an entry of a listed id and protocol
  // updates that one; any other is appended.
  void AddOrUpdate(const DeviceListEntry& entry);

  bool mainThread = false;
  bool qvDrvThread = false;
  std::vector<DeviceListEntry> entries;
};

// The protocol bit of a protocol name (letter case counts); 0 for any other.
int32_t ProtocolNameToMask(std::string_view name);

// Parses exactly size bytes; a text that is no document, or has no root
// serverStatus, gives an empty status. True when an entry was taken.
bool ParseServerStatus(const uint8_t* text, size_t size, ServerStatus& status);
// False when a required child (id, protocol, localTime, gpsTime, state) is missing.
bool ParseDeviceEntry(pugi::xml_node object, DeviceListEntry& entry);

// The usual conversion of a leading unsigned number (a minus sign negates
// modulo 2^64; overflow gives all ones) and of a leading floating-point
// number, both independent of the locale.
uint64_t LeadingUInt64(std::string_view text);
double LeadingDouble(std::string_view text);

}  // namespace qv
