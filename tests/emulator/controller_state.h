// What the emulated controller reports about itself: its hardware state,
// its statistics and the report points it records. Values are kept in the
// form the controller sends them.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv::emu {

struct NavFix {
  uint32_t seconds = 0;  // device seconds
  uint8_t flags = 0x0F;  // fix flag byte
  double latitude = 0;   // degrees
  double longitude = 0;
  int16_t altitude = 0;  // metres, 13 bits and a sign
  uint8_t courseHalf = 0;
  uint8_t speed = 0;
  uint8_t satellites = 0;  // high nibble, low nibble
  bool absent = false;     // no navigation block: every byte behind the time is 0xFF
};

struct WifiNetwork {
  std::string ssid;  // at most 31 characters
  std::array<uint8_t, 6> bssid{};
  uint8_t level = 0;
  uint8_t channel = 0;  // the record's last byte: non-zero shows a protected network
};

struct HwState {
  uint32_t buildSeconds = 3 * 365 * 86400u;
  std::array<uint8_t, 6> stateBytes{};
  uint32_t stateWord = 0;  // 24 bits
  std::array<uint32_t, 8> values24{};
  std::array<uint16_t, 8> values15{};  // bit 15 included
  std::array<uint16_t, 3> words{};     // Word1, Word2, Word3
  uint8_t extPresent = 1;
  std::array<uint32_t, 8> extValues{};  // in record order (444, 448, ..., 472)
  uint16_t extWord = 0;
  uint8_t extByte = 0;
  uint32_t extValue9 = 0;
  std::array<int8_t, 8> temperatures{};
  std::array<uint8_t, 8> sixteenths{};  // type 5 from firmware 210
  uint8_t counterModes = 0;
  std::array<uint32_t, 4> counters{};
  NavFix fix;
  uint8_t rcvByte = 0;
  uint8_t rcvLevelByte = 0;  // bit 7 status, bits 0..6 level
  uint16_t rcvWord = 0;      // mode bits 0-1, bits 2-4, the receiver code from bit 5
  uint8_t signalLevel = 31;
  uint8_t berCode = 0;
  uint8_t moduleCode = 0;     // GSM, WiFi or satellite module firmware
  uint8_t moduleCode2 = 0;    // second module of code 10 from firmware 301
  std::string moduleNumber;   // decimal digits, at most 17
  std::string moduleNumber2;  // device type 0, at most 20
  uint8_t gsmModel = 0;       // device type 0: module byte m
  uint32_t gsmVersion = 0;    // device type 0: five digits
  uint16_t gsmInfo = 0;
  std::array<uint8_t, 7> gsmValues{};  // type 5 from firmware 211
  uint8_t rfidState = 0;
  uint32_t rfidCard = 0;  // the 5-byte form; the 16-byte form carries its first bytes
  uint8_t rfidCardLen = 0;
  uint8_t hwFlags = 0;
  uint8_t sdResult = 0;
  uint8_t sdByte = 0;
  // SD-card block (type 5 from firmware 103, 6, 7), as sent: two 24-bit
  // values (sizes, the engine keeps them >> 2), eight 16-bit values (days and
  // counts of the four picture folders), four 24-bit folder sizes (>> 2).
  uint32_t sdValue0 = 0;
  uint32_t sdValue1 = 0;
  std::array<uint16_t, 8> sdValues{};
  std::array<uint32_t, 4> sdSizes{};
  uint8_t transferState = 0;     // photo transfer x
  uint32_t transferSeconds = 0;  // the photo under way
  uint32_t transferDone = 0;
  uint32_t transferTotal = 0;
  std::array<uint32_t, 4> queuedPhotoSeconds{};  // per folder, 0 none
  // Camera block: eight 16-bit counters, photo ages and times per folder.
  std::array<uint16_t, 8> cameraCounters{};
  std::array<uint16_t, 4> photoAges{};
  std::array<uint32_t, 4> photoSeconds{};
  uint8_t cameraState = 0;
  uint8_t camera1Seen = 255;
  uint8_t camera2Seen = 255;
  // WiFi model.
  std::array<uint8_t, 6> wifiMac{};
  std::vector<WifiNetwork> networks;  // at most 8 are sent
  uint8_t wifiFlags = 0;
  uint8_t wifiNetwork = 240;
  uint8_t wifiLevel = 0;
  uint16_t wifiSeconds = 0;
  bool wifiSuffix = false;
  // Codes 9 and 10.
  uint8_t satFlags = 0;      // state byte a / c
  uint8_t receiverByte = 0;  // g or o
  uint8_t type10Byte = 0;
  uint8_t type10Byte2 = 0;
  uint8_t type10Bits = 0;
  uint8_t modemByte = 0;
};

struct StatState {
  uint16_t smsIn = 0;
  uint16_t smsOut = 0;
  uint16_t smsDecoded = 0;
  uint16_t powerOns = 0;
  uint16_t resets = 0;
  uint16_t simChanges = 0;
  uint16_t authErrors = 0;
  uint32_t runSeconds = 0;  // device type 0 sends units of 30 seconds instead
  uint32_t gprsIn = 0;
  uint32_t gprsOut = 0;
  uint8_t valueStatus = 0;
  int32_t value = 0;   // hundredths, 24 bits
  uint8_t status = 0;  // above 1 refuses
};

// One report point as the controller stores it.
struct EmuPoint {
  uint8_t event = 0;
  uint8_t status = 0;
  double latitude = 0;
  double longitude = 0;
  uint32_t seconds = 0;
  uint16_t altitudeWord = 0;  // bits 0..12 magnitude, bit 13 negative
  uint8_t courseHalf = 0;
  uint8_t speed = 0;
  std::array<uint32_t, 3> counters{};  // 24 bits each
  uint8_t an3 = 0;
  uint8_t an2 = 0;
  uint8_t an1 = 0;
  uint8_t outputs = 0;
  uint8_t inputs = 0;
  uint16_t lls3 = 0;
  uint16_t lls2 = 0;
  uint16_t lls1 = 0;
  std::array<uint8_t, 16> card{};  // the 16-byte record; the 5-byte form is its first 5 bytes
};

// The sign-and-magnitude coordinate word of a position in degrees.
uint32_t CoordWord(double degrees);

}  // namespace qv::emu
