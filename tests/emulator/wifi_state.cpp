/*
 * Fills the WiFi part of the emulated hardware state that the answer encoder later sends.
 */
#include "emulator/wifi_state.h"

#include <utility>

namespace qv::emu {

WifiNetwork Network(std::string ssid, const MacBytes& bssid, uint8_t level, bool secured) {
  WifiNetwork n;
  n.ssid = std::move(ssid);
  n.bssid = bssid;
  n.level = level;
  // Not a radio channel here: 1 marks a protected network, 0 an open one.
  n.channel = secured ? 1 : 0;
  return n;
}

void SetWifiModule(HwState& hw, uint8_t moduleCode, const MacBytes& mac) {
  hw.moduleCode = moduleCode;
  hw.wifiMac = mac;
}

void SetWifiLink(HwState& hw, uint8_t flags, uint8_t network, uint8_t level, uint16_t seconds) {
  hw.wifiFlags = flags;
  hw.wifiNetwork = network;
  hw.wifiLevel = level;
  hw.wifiSeconds = seconds;
}

}  // namespace qv::emu
