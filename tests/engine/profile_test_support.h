// Shared helpers of the profile tests.
#pragma once
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/byte_order.h"
#include "engine/profile.h"
#include "engine/profile_phone.h"

namespace qv::profile_test {

using Bytes = std::vector<uint8_t>;

// Gives access to the profile as raw bytes, so the helpers can address it by offset. The pointer
// aliases p and is valid only as long as p is.
inline uint8_t* Raw(QVDRV_Profile_t& p) { return reinterpret_cast<uint8_t*>(&p); }
inline const uint8_t* Raw(const QVDRV_Profile_t& p) { return reinterpret_cast<const uint8_t*>(&p); }

// Copies the whole object representation, any padding included, so comparing two results is
// stricter than comparing their fields one by one.
template <typename T>
Bytes BytesOf(const T& record) {
  const auto* b = reinterpret_cast<const uint8_t*>(&record);
  return Bytes(b, b + sizeof(T));
}

// The offset counts bytes, not words: Word(p, 240) reads bytes 240 to 243, lowest byte first.
inline uint32_t Word(const QVDRV_Profile_t& p, size_t offset) { return GetLe32(Raw(p) + offset); }
inline void SetWord(QVDRV_Profile_t& p, size_t offset, uint32_t v) { PutLe32(Raw(p) + offset, v); }

inline void Fill(QVDRV_Profile_t& p, uint8_t value) { std::memset(&p, value, sizeof p); }

// The standard fixes the output of std::mt19937, so a seed reported by a failing test reproduces
// the same bytes.
inline void FillRandom(void* area, size_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  auto* b = static_cast<uint8_t*>(area);
  // One draw is spent per byte and only its low 8 bits are kept.
  for (size_t i = 0; i < n; ++i) b[i] = uint8_t(gen());
}

template <size_t N>
void SetText(char (&field)[N], const char* text) {
  // Clearing first removes the tail of a longer earlier text. The text must fit in N bytes, and
  // one of exactly N bytes leaves no terminating zero.
  std::memset(field, 0, N);
  std::memcpy(field, text, std::strlen(text));
}

// A value that the compiler cannot see, for filling bit fields with ones.
inline uint32_t Ones() {
  // An unsigned bit field keeps only the low bits of this value, so a 2-bit field becomes 3 and a
  // 1-bit field becomes 1.
  static volatile uint32_t ones = 0xFFFFFFFF;
  return ones;
}

// A profile with a distinct value in every field.
inline QVDRV_Profile_t Sample() {
  // ExtMarker is not assigned below and stays zero, so ProfileToInputCfg takes a sample's
  // recording switches from InputWords[0].
  QVDRV_Profile_t p{};
  p.ServerPort = 0x1234;
  p.GprsSession = 0x0056;
  SetText(p.ServerText, "10.1.2.3");
  SetText(p.Apn1, "apn.one");
  SetText(p.Login1, "user1");
  SetText(p.Password1, "pass1");
  SetText(p.Apn2, "apn.two");
  SetText(p.Login2, "user2");
  SetText(p.Password2, "pass2");
  p.Pin1 = 0x1234FFFF;
  p.Pin2 = 0x5678FFFF;
  PhoneToBcd("79123", p.VoicePhone);
  p.AnswerRing = 5;
  p.AudioAux = 2;
  p.Melody = 9;
  p.MicLevel = 6;
  p.SpeakerLevel = 3;
  p.EchoAttenuation = 1;
  p.EchoMode = 2;
  p.VoicePhoneIntl = 1;
  p.MainProtocol = 1;
  p.ReportsOnConnect = 0;
  PhoneToBcd("111", p.Phone1);
  PhoneToBcd("2222", p.Phone2);
  PhoneToBcd("33333", p.Phone3);
  p.SmsPeriod1A = 0x0102;
  p.SmsPeriod2A = 0x0304;
  p.SmsMask1 = 0x0506;
  p.SmsPeriod1B = 0x0708;
  p.SmsPeriod2B = 0x090A;
  p.SmsMask2 = 0x0B0C;
  p.SmsCfg = 0x11223344;
  p.InputWords[0] = 0xA1A2A3A4;
  p.InputWords[1] = 0xB1B2B3B4;
  p.InputWords[2] = 0xC1C2C3C4;
  p.InputWords[3] = 0xD1D2D3D4;
  p.InputWords[4] = 0xE1E2E3E4;
  p.RptFieldSet = 0x31323334;
  p.RptOptions1 = 0x41424344;
  p.RptOptions2 = 0x51525354;
  p.StWord268 = 0x61626364;
  p.RecDistance = 0x7172;
  p.RecPeriod = 0x7374;
  p.MinInterval = 0x0075;
  p.CounterDelta = 0x7677;
  p.ZeroSpeed = 0x78;
  p.CourseDelta = 0x79;
  p.SpeedDelta = 0x7A;
  p.AnDelta[0] = 0x7B, p.AnDelta[1] = 0x7C, p.AnDelta[2] = 0x7D;
  p.Flags288 = 0x81828384;
  p.Flags292 = 0x91929394;  // SensorPolling (bit 9) set
  SetText(p.BalanceText1, "*100#");
  SetText(p.BalanceText2, "*102#");
  p.OutCondWord = 0x21B2C3D4;
  p.Word316 = 0xB1C2D3E4;
  p.InCondValue[0] = 0x01010101, p.InCondValue[1] = 0x02020202, p.InCondValue[2] = 0x03030303;
  p.AnCondLevel[0] = 0xC1, p.AnCondLevel[1] = 0xC2, p.AnCondLevel[2] = 0xC3;
  p.IButtonKey1 = 0xD1D2D3D4;
  p.IButtonKey2 = 0xE1E2E3E4;
  p.AuxServerIp = 0xC0A80001;
  p.AuxServerPort = 0x1F90;
  p.Flags352 = 0x12345678;  // output modes 6, 4, 2
  p.Flags356 = 0x23456789;
  p.Flags360 = 0x3456789A;
  p.Word364 = 0x456789AB;
  p.AuxProtocol = 1;
  for (int i = 0; i < 6; ++i) p.Flags372[i] = 0x0A0B0C00u + uint32_t(i);
  SetText(p.Ssid1, "ssid.one");
  SetText(p.WifiKey1, "key1");
  SetText(p.Ssid2, "ssid.two");
  SetText(p.WifiKey2, "key2");
  SetText(p.WifiText, "wtext");
  p.WifiServerIp = 0x0A000001;
  p.WifiAuxServerIp = 0x0A000002;
  p.WifiServerPort = 0x2345;
  p.WifiAuxServerPort = 0x3456;
  // One fill runs from StRules through StPhones, which works only while these five arrays lie next
  // to each other in this order. A member inserted between them would be overwritten and leave the
  // end of StPhones unfilled.
  FillRandom(p.StRules,
             sizeof p.StRules + sizeof p.StParams + sizeof p.StParamEvents + sizeof p.StTimeEvents + sizeof p.StPhones,
             99);
  p.Flags1076 = 0x00123456;
  p.Flags1080 = 0x00ABCDEF;
  p.Word1084 = 0x10841084;
  p.Word1088 = 0x10881088;
  p.ExtFlags = 0x00FE0000;
  p.T10Word1 = 0x4242;
  p.T10Word2 = 0x4343;
  p.T10Byte = 0x44;
  return p;
}

}  // namespace qv::profile_test
