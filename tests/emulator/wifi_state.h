// Setters of what an emulated WiFi controller (device type 6) reports in its
// WiFi block: the module, its MAC address, the networks it sees and the link,
// signal and connection bytes.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "emulator/controller_state.h"

namespace qv::emu {

using MacBytes = std::array<uint8_t, 6>;

// A network as the controller lists it; a protected one sends a non-zero
// last record byte (the engine's WifiChannels).
WifiNetwork Network(std::string ssid, const MacBytes& bssid, uint8_t level, bool secured);

// Module code (1..6 named, others "Unsupported!") and the module's MAC address.
void SetWifiModule(HwState& hw, uint8_t moduleCode, const MacBytes& mac);

// The bytes behind the networks: flags s (bit 0 linked, bit 2 connection
// error, bit 3 connecting, bit 4 connected), network code n (240 none, 241
// searching, 242/243 access point 1/2, others network (n & 7) + 1), signal
// level b, duration t in seconds.
void SetWifiLink(HwState& hw, uint8_t flags, uint8_t network, uint8_t level, uint16_t seconds = 0);

}  // namespace qv::emu
