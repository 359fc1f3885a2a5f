/*
 * Turns the XML text of a status answer into a list of controller entries. ParseServerStatus finds
 * the root, hands each object element to ParseDeviceEntry, and merges the usable ones through
 * AddOrUpdate, so a controller repeated under one protocol appears once. Element names match in
 * any letter case, but protocol names must match exactly. Numbers are read leniently: the
 * conversions at the end yield a value for whatever text they get, so only a missing required
 * element or an unknown protocol makes an object be skipped.
 */
#include "link/server_status.h"

#include <cctype>
#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <ctime>
#include <limits>

#include "link/local_server_message.h"

namespace qv {
namespace {

constexpr double kUnixEpochOleDays = 25569.0;  // 1 January 1970

// A longer name fails inside the loop and a shorter one at the final length test, so a mere prefix
// never matches.
bool EqualsNoCase(const char* name, std::string_view wanted) {
  size_t i = 0;
  for (; name[i] != '\0'; ++i) {
    if (i >= wanted.size()) return false;
    if (std::tolower(static_cast<unsigned char>(name[i])) != std::tolower(static_cast<unsigned char>(wanted[i])))
      return false;
  }
  return i == wanted.size();
}

// Gives the first matching element, or a null node that tests false, which is how callers detect
// absence.
pugi::xml_node ChildNoCase(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && EqualsNoCase(child.name(), name)) return child;
  }
  return {};
}

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The date is marked valid whatever the text holds; unreadable text becomes day 0.
OleDate ReadDate(pugi::xml_node node) { return OleDate{LeadingDouble(node.child_value()), true}; }

}  // namespace

OleDate OleDateNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The zone offset is added before dividing, so the fraction is local time of day: 06:00 local on
  // 1 January 1970 gives 25569.25.
  return OleDate{kUnixEpochOleDays + double(now + local.tm_gmtoff) / 86400.0, true};
}

// gpsTime copies localTime, which relies on localTime being declared first in the struct.
DeviceListEntry::DeviceListEntry() : localTime(OleDateNow()), gpsTime(localTime) {}

std::string DeviceListEntry::GetIdText() const {
  char text[32];
  if (device == 7) {
    // Each pass writes two digits and a terminator that the next pass overwrites, so id
    // 0x665544332211 gives "112233445566".
    for (int i = 0; i < 6; ++i) std::snprintf(text + 2 * i, 3, "%02X", unsigned((id >> (8 * i)) & 0xFF));
  } else {
    std::snprintf(text, sizeof text, "%" PRId64, static_cast<int64_t>(id));
  }
  return text;
}

void DeviceListEntry::UpdateFrom(const DeviceListEntry& newer) {
  if (newer.localTime.valid) localTime = newer.localTime;
  gpsTime = newer.gpsTime;
  state = newer.state;
}

void ServerStatus::AddOrUpdate(const DeviceListEntry& entry) {
  // All ones is also what LeadingUInt64 returns on overflow, so an id too large for 64 bits is
  // dropped here.
  if (entry.id == std::numeric_limits<uint64_t>::max()) return;
  for (DeviceListEntry& listed : entries) {
    if (listed.IsSameDevice(entry)) {
      listed.UpdateFrom(entry);
      return;
    }
  }
  entries.push_back(entry);
}

int32_t ProtocolNameToMask(std::string_view name) {
  static constexpr struct {
    std::string_view name;
    int32_t bit;
  } kProtocols[] = {
      {"Drovik", 8},
      {"Wialon", 1},
      {"NVG", 128},
      {"LX", 2},
      {"Generator", 512},
      {"Naviset", 4},
      {"Pgsql", 16},
      {"CSV", 64},
      {"Wialon Retranslator", 256},
      {"Wialon IPS", 4096},
      {"Mercury", 1024},
      {"Test", 2048},
      {"EGTS", 8192},
      {"TML", 16384},
  };
  for (const auto& p : kProtocols) {
    // Whole names are compared, so "Wialon IPS" is not taken for "Wialon", and "drovik" in lower
    // case gives 0.
    if (p.name == name) return p.bit;
  }
  return 0;
}

bool ParseDeviceEntry(pugi::xml_node object, DeviceListEntry& entry) {
  const pugi::xml_node id = ChildNoCase(object, "id"), protocol = ChildNoCase(object, "protocol"),
                       localTime = ChildNoCase(object, "localTime"), gpsTime = ChildNoCase(object, "gpsTime"),
                       state = ChildNoCase(object, "state");
  if (!id || !protocol || !localTime || !gpsTime || !state) return false;
  entry.id = LeadingUInt64(id.child_value());
  entry.protocol = ProtocolNameToMask(protocol.child_value());
  if (pugi::xml_node n = ChildNoCase(object, "device")) entry.device = LeadingInt32(n.child_value());
  entry.num = entry.id;
  if (pugi::xml_node n = ChildNoCase(object, "num")) entry.num = LeadingUInt64(n.child_value());
  if (pugi::xml_node n = ChildNoCase(object, "isHex")) entry.isHex = LeadingInt64(n.child_value()) != 0;
  // The name falls back in steps: the id text as written, then the formatted id if that is empty,
  // and a name element, even an empty one, overrides both. GetIdText depends on the device type,
  // so device must be read before this.
  entry.name = id.child_value();
  if (entry.name.empty()) entry.name = entry.GetIdText();
  if (pugi::xml_node n = ChildNoCase(object, "name")) entry.name = n.child_value();
  if (pugi::xml_node n = ChildNoCase(object, "phone")) entry.phone = n.child_value();
  if (pugi::xml_node n = ChildNoCase(object, "pass")) entry.pass = n.child_value();
  entry.localTime = ReadDate(localTime);
  entry.gpsTime = ReadDate(gpsTime);
  entry.state = LeadingInt32(state.child_value());
  return true;
}

bool ParseServerStatus(const uint8_t* text, size_t size, ServerStatus& status) {
  // Clearing first means that every early return leaves an empty status rather than the previous
  // one.
  status = ServerStatus{};
  if (!text || size == 0) return false;
  pugi::xml_document document;
  if (!document.load_buffer(text, size)) return false;
  const pugi::xml_node root = ChildNoCase(document, "serverStatus");
  if (!root) return false;
  if (pugi::xml_node n = ChildNoCase(root, "mainThread")) status.mainThread = LeadingInt64(n.child_value()) != 0;
  if (pugi::xml_node n = ChildNoCase(root, "qvDrvThread")) status.qvDrvThread = LeadingInt64(n.child_value()) != 0;
  bool taken = false;
  for (pugi::xml_node object : root.children()) {
    if (object.type() != pugi::node_element || !EqualsNoCase(object.name(), "object")) continue;
    DeviceListEntry entry;
    if (!ParseDeviceEntry(object, entry) || entry.protocol == 0) continue;
    status.AddOrUpdate(entry);
    taken = true;
  }
  return taken;
}

uint64_t LeadingUInt64(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const unsigned digit = unsigned(text[i] - '0');
    // Tests before multiplying, so value never wraps: after 1844674407370955161 a digit 5 still
    // fits and gives the maximum, while 6 returns all ones. On overflow a minus sign is ignored.
    if (value > (kMax - digit) / 10) return kMax;
    value = value * 10 + digit;
  }
  return negative ? uint64_t(0) - value : value;
}

double LeadingDouble(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  // from_chars accepts no plus sign, so one is skipped here. It is left in place before a minus,
  // so "+-5" fails and gives 0 instead of -5.
  if (i < text.size() && text[i] == '+' && (i + 1 >= text.size() || text[i + 1] != '-')) ++i;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
  (void)end;
  // Trailing text is ignored, as in "45000.5abc", which gives 45000.5; a number out of range gives
  // 0, like no number at all.
  return error == std::errc() ? value : 0.0;
}

}  // namespace qv
