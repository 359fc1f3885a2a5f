// The diagnostics dialogs' names for the fields of the engine's records
// (docs/hardware-field-names.md lists the same map). The engine names its
// fields after the answer's bytes; the dialogs read them through these views.
// Texts come out as UTF-8, each bounded by its field.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "engine/device_time.h"
#include "engine/hwinfo.h"
#include "engine/stat.h"
#include "platform/codepage.h"

namespace qv {

// A Windows-1251 text of a record field: up to its first zero byte, never
// past the field.
template <size_t N>
std::string RecordText(const char (&field)[N]) {
  return platform::Cp1251ToUtf8(std::string_view(field, strnlen(field, N)));
}

struct HwView {
  uint8_t fwMajor;
  uint8_t bootVersion;  // VerPart3
  uint32_t FwVersion;
  uint8_t variantFlagA;      // Lite
  uint8_t variantFlagB;      // V51
  uint8_t anRaw[3];          // StateBytes[0..2]
  uint8_t extSupplyRaw;      // StateBytes[3]
  uint8_t batteryRaw;        // StateBytes[4]
  uint8_t ignRaw;            // StateBytes[5]
  uint8_t inputBits;         // StateBitsA
  uint8_t outputBits;        // StateBitsB
  uint8_t motionBits;        // StateBitsC
  uint32_t inCounter[3];     // Values24[0..2]
  uint32_t inFrequency[3];   // Values15[0..2]
  uint8_t llsOk;             // StateBitsD
  uint16_t llsRaw[3];        // Word1, Word2, Word3
  QVDRV_DateTime_t navTime;  // NavTime
  uint8_t navFlags;          // NavFlags
  double latitude;
  double longitude;
  uint16_t course;              // NavCourse
  uint8_t speedKnots;           // NavSpeed
  uint8_t speedTenths;          // NavFlagsHigh
  int16_t altitude;             // NavAltitude
  uint8_t satsGps;              // NavSatsA
  uint8_t satsGlonass;          // NavSatsB
  uint8_t receiverFlags;        // RcvBits
  uint8_t receiverConfig;       // RcvBitsInv
  uint8_t receiverCounters[3];  // RcvByte, RcvByte2, RcvLevel
  uint8_t receiverVariant;      // RcvClass
  std::string receiverType;     // RcvName
  uint32_t ringWritePos;        // RingWrite
  uint32_t mainReadPos;         // RingRead
  uint32_t auxReadPos;          // RingRead2
  uint32_t mainUnread;          // UnreadCount
  uint32_t auxUnread;           // UnreadCount2
  std::string imeiText;         // ModuleNumber
  std::string simText;          // ModuleNumber2
  std::string gsmModelText;     // ModuleName
  uint8_t gsmLevel;             // Signal
  float gsmBer;                 // BitErrorRate
  uint8_t gsmFlags;             // GsmBits1
  uint8_t memFlags;             // GsmBits2
  uint8_t framOk;               // HwFlagBit
  uint32_t clockTenths;         // ModelLimit
  uint32_t odometerM;           // ExtValue9
  uint8_t sdState;              // SdState

  // The WiFi model (device type 6).
  uint8_t wifiMac[6];          // WifiMac
  std::string wifiRegText;     // WifiLinkText
  std::string wifiSignalText;  // WifiSignalText
  std::string wifiTcpText;     // WifiConnText
  uint8_t apCount;             // WifiCount
  std::string apNames[8];      // WifiSsids, at most 31 bytes each
  uint8_t apLevels[8];         // WifiLevels: dBm without the minus sign
  uint8_t apMacs[8][6];        // WifiBssids
  uint8_t apSecured[8];        // WifiChannels: non-zero = protected

  // Peripheral pages and the SD-card dialog.
  uint16_t lbsMcc;                   // GsmValue1
  uint8_t lbsMnc;                    // GsmValue2
  uint16_t lbsLac;                   // GsmValue3
  uint16_t lbsCid;                   // GsmValue4
  std::string rfidText;              // RfidText
  uint8_t canFlags;                  // ExtPresent: bit 0 no valid CAN data
  uint32_t canEngineTime;            // ExtValues[0] (444)
  uint32_t canMileage;               // ExtValues[1] (448)
  uint32_t canFuelUsed;              // ExtValues[2] (452)
  uint32_t canAxleLoad[3];           // ExtValues[3..5] (456, 460, 464)
  uint16_t canFuelLevel;             // ExtWord
  int8_t canTemperature;             // ExtByte
  float tempSensors[8];              // Temperatures
  uint32_t iButtonKeys[4];           // Counters
  uint8_t iButtonStates[4];          // CounterModes
  uint32_t camPhotos[4];             // CameraCounters[0..3]
  uint32_t camPhotosFailed[4];       // CameraCounters[4..7]
  std::string camLastPhotoText[4];   // PhotoTexts
  std::string camStateText[2];       // Camera1Text, Camera2Text
  uint8_t rs485Meter;                // ExtStateBits[0]
  uint8_t rs485DeepSea[2];           // ExtStateBits[1], ExtStateBits[2]
  uint16_t sdTotalMb;                // SdValue0
  uint16_t sdFreeMb;                 // SdValues[0]
  uint16_t sdDirDays[4];             // SdValues[1..4]
  uint16_t sdDirCount[4];            // SdValues[5..8]
  uint32_t sdDirSizeKb[4];           // SdSizes
  uint8_t sdFatType;                 // SdByte
  std::string sdStatusText;          // SdResultText
  std::string sdTransferText;        // PhotoTransferText
  std::string sdDirTransferText[4];  // PhotoQueue
};

HwView ViewOf(const QVDRV_HwInfo_t& hw);

struct StatView {
  uint16_t smsIn;
  uint16_t smsOut;
  uint16_t smsDecoded;
  uint16_t powerOns;
  uint16_t resetCount;  // Resets
  uint32_t runTime;     // RunTime, 30-second units (seconds for the WiFi model)
  uint32_t gprsIn;
  uint32_t gprsOut;
  uint16_t simChanges;
  uint16_t authErrors;
  std::string balanceText;  // ValueText
};

StatView ViewOf(const QVDRV_Stat_t& stat);

}  // namespace qv
