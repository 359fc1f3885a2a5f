/*
 * Fills a whole controller status with values chosen for the length of their display.
 * LongestStatus clears the device, sets the default profile, lets LongestHwInfo write the hardware
 * part and then adds the statistics. Texts go through Put, which converts them to the controller's
 * code page and cuts them to their field.
 */
#include "devtools/gallery/longest_status.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "platform/codepage.h"

namespace qv::gallery {

namespace {

// The array size N comes from the argument, so a text can't overrun its field: at most N - 1 bytes
// are copied and the cleared rest ends the string. Converting first makes a Cyrillic letter one
// byte, so a cut never splits one.
template <size_t N>
void Put(char (&to)[N], const std::string& utf8) {
  const std::string text = platform::Utf8ToCp1251(utf8);
  std::memset(to, 0, N);
  std::memcpy(to, text.data(), std::min(text.size(), N - 1));
}

// Expects a cleared structure, since fields not named here keep the value they had.
void LongestHwInfo(QVDRV_HwInfo_t& hw, bool wifi, bool fuel) {
  hw.VerPart3 = 255;
  hw.FwVersion = 299;
  for (int i = 0; i < 3; ++i) {
    hw.StateBytes[i] = 255;
    hw.Values24[i] = 0xFFFFFF;
    hw.Values15[i] = 0x7FFF;
  }
  hw.StateBytes[3] = 255;
  hw.StateBytes[4] = 255;
  hw.StateBytes[5] = 255;
  hw.StateBitsC = 0x10;  // motion sensor fault
  hw.StateBitsD = fuel ? 0 : 0x07;
  hw.Word1 = hw.Word2 = hw.Word3 = fuel ? 1 : 0xFFFF;  // 1: a short circuit
  hw.NavTime = {2099, 12, 31, 23, 59, 59, 0};
  hw.NavFlags = 0x19;  // present, internal timer, old fix, DGPS
  hw.Latitude = -89.99999;
  hw.Longitude = -179.99999;
  hw.NavCourse = 359;
  hw.NavSpeed = 255;
  hw.NavFlagsHigh = 9;
  hw.NavAltitude = -32768;
  hw.NavSatsA = 99;
  hw.NavSatsB = 99;
  hw.RcvBits = 0x02;  // power off, antenna initialising
  hw.RcvBitsInv = 0x3F;
  hw.RcvByte = hw.RcvByte2 = hw.RcvLevel = 255;
  hw.RcvClass = 1;
  Put(hw.RcvName, "GPS+ГЛОНАСС (MGGS2217)");
  // The largest report ring, full.
  hw.FlashCode = 1;
  // Equal read and write positions alone would fit an empty ring too; the counts of 126976, one
  // above the last index 126975, make it a full one.
  hw.RingWrite = 126975;
  hw.RingRead = 126975;
  hw.RingRead2 = 126975;
  hw.UnreadCount = 126976;
  hw.UnreadCount2 = 126976;
  Put(hw.ModuleNumber, "358240051111110");
  Put(hw.ModuleName, wifi ? "ESP_A1200_S1541_1" : "1008B19_SST34HF3284");
  hw.Signal = 113;
  hw.BitErrorRate = 255.0f;
  hw.GsmBits1 = 0x47;  // SIM 2, no PIN possible, GPRS error, not registered
  // Puts 5 into the top three bits of the byte: 5 << 5 is 160.
  hw.GsmBits2 = 5 << 5;
  hw.ModelLimit = 9999;
  hw.ExtValue9 = 1000000000;  // a million kilometres
  hw.SdState = 2;

  // Copied as raw bytes: the first is zero, and a string made from this literal would end there.
  std::memcpy(hw.WifiMac, "\x00\x1A\x2B\x3C\x4D\x5E", 6);
  Put(hw.WifiLinkText, "Соединение с сетью N8");
  Put(hw.WifiSignalText, " -99 dBm (очень слабый)");
  Put(hw.WifiConnText, "Ошибка соединения (16:40)");
  hw.WifiCount = 8;
  for (int i = 0; i < 8; ++i) {
    // Numbers from 1000 to 1007 keep the eight names distinct and equally long.
    Put(hw.WifiSsids[i], "Keenetic-" + std::to_string(1000 + i));
    std::memcpy(hw.WifiBssids[i], "\xFF\xEE\xDD\xCC\xBB\xAA", 6);
    hw.WifiLevels[i] = 100;
    hw.WifiChannels[i] = i % 2;
  }

  hw.GsmValue1 = 65535;
  hw.GsmValue2 = 255;
  hw.GsmValue3 = 65535;
  hw.GsmValue4 = 65535;
  Put(hw.RfidText, "Карта: 0123456789ABCDEF0123 (убрана)");
  hw.ExtPresent = 1;
  for (uint32_t& value : hw.ExtValues) value = 0xFFFFFFFF;
  hw.ExtWord = 65535;
  hw.ExtByte = 0x80;
  for (int i = 0; i < 8; ++i) hw.Temperatures[i] = -99.9f;
  for (int i = 0; i < 4; ++i) {
    hw.Counters[i] = 0xFFFFFFFF;
    hw.CounterModes[i] = 3;
  }
  for (uint32_t& count : hw.CameraCounters) count = 99999;
  for (auto& text : hw.PhotoTexts) Put(text, "311299\\235959.jpg  > 18ч назад");
  Put(hw.Camera1Text, "Обнаружена 240с назад. Установка 57600");
  Put(hw.Camera2Text, "Обнаружена 240с назад. Ожидание снимка");

  // The SD card as the SD-card dialog shows it at its widest.
  Put(hw.SdResultText, "СЛИШКОМ МНОГО ОТКРЫТЫX ФАЙЛОВ");
  hw.SdByte = 32;
  hw.SdValue0 = 65535;
  hw.SdValues[0] = 65535;
  // Index 0 is set above; the loop fills 1 to 4 and 5 to 8 of SdValues.
  for (int i = 0; i < 4; ++i) {
    hw.SdValues[1 + i] = 65535;
    hw.SdValues[5 + i] = 65535;
    hw.SdSizes[i] = 0x3FFFFF;  // 22 bits in the answer
    Put(hw.PhotoQueue[i], "311299\\235959.jpg ожидает передачи...");
  }
  Put(hw.PhotoTransferText, "\"...\\ReqPic2\\311299\\235959.jpg\" передано 131072 из 131072 байт (100%)");
}

}  // namespace

// Run time uses 3600 units an hour for WiFi and 120 otherwise: 99999 * 120 + 119 = 11999999, one
// unit short of hour 100000.
std::unique_ptr<QVDRV_Device_t> LongestStatus(bool wifi, bool fuel) {
  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  SetDefaultProfile(device->Profile);
  if (fuel) {
    // The default profile has to be in place first: its flags are read, the three level sensors
    // changed and the set written back, which carries the other flags over.
    QVDRV_Flags_t flags{};
    ProfileToFlags(flags, device->Profile);
    flags.Lls1 = flags.Lls2 = flags.Lls3 = 1;
    FlagsToProfile(flags, device->Profile);
  }
  LongestHwInfo(device->HwInfo, wifi, fuel);
  QVDRV_Stat_t& stat = device->Stat;
  stat.SmsIn = stat.SmsOut = stat.SmsDecoded = 65535;
  stat.PowerOns = stat.Resets = 65535;
  // Counters of a controller that ran for years: 99999 hours, the most bytes.
  stat.RunTime = wifi ? 99999u * 3600 + 3599 : 99999u * 120 + 119;
  stat.GprsIn = stat.GprsOut = 0xFFFFFFFF;
  stat.SimChanges = 65535;
  stat.AuthErrors = 65535;
  Put(stat.ValueText, "Баланс: -99999.99 р.");
  return device;
}

}  // namespace qv::gallery
