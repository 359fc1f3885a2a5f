// The controller's settings record, one in-memory layout for every model.
//
// Numbers are little-endian (machine order); texts are Windows-1251 bytes,
// zero-padded to the field width. The ST tables and every phone number are
// kept as raw bytes in the controller's own big-endian form. The flag, input
// and report words are reached through the views of profile_flags.h,
// profile_input_cfg.h and profile_rpt_fields.h.
//
// Other code may address the record by byte offset, so the layout is pinned
// below. docs/profile-field-names.md maps the page code's field names onto
// these.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace qv {

// A phone number of 3..16 digits as BCD nibbles, right-aligned behind 0xF
// filler nibbles; eight 0xFF bytes = no number.
struct BcdPhone {
  uint8_t Bytes[8];
};
static_assert(sizeof(BcdPhone) == 8);

// One ST rule: Action = action << 1; Connectors bits 2, 1, 0 = connectors
// 1, 2, 3 (1 OR, 0 AND); Events = four 6-bit event references, the first in
// bits 23..18 (0 none, 1..16 time events, 17..32 parameter events).
struct StFsmRule {
  uint8_t Action;
  uint8_t Connectors;
  uint8_t ShortArg[2];
  uint8_t LongArg[4];
  uint8_t Events[3];
};
static_assert(sizeof(StFsmRule) == 11);

// One ST parameter: bits 31..26 type, bits 25..0 argument.
struct StParam {
  uint8_t Word[4];
};
static_assert(sizeof(StParam) == 4);

// One ST event by parameter: Head = condition << 6 | parameter index;
// condition 0 ">=", 1 "<", 2 "=".
struct StParamEvent {
  uint8_t Head;
  uint8_t Value[4];  // signed
  uint8_t Hysteresis;
};
static_assert(sizeof(StParamEvent) == 6);

// One ST event by time: Head = kind << 2 | start bit 16 << 1 | duration bit 16;
// start and duration are seconds of the day.
struct StTimeEvent {
  uint8_t Head;
  uint8_t Start[2];
  uint8_t Duration[2];
};
static_assert(sizeof(StTimeEvent) == 5);

inline constexpr uint32_t kNoPin = 0xFFFFFFFF;
inline constexpr uint32_t kExtMarkerValid = 0x12345678;
inline constexpr int kStRuleCount = 16;
inline constexpr int kStParamCount = 32;
inline constexpr int kStEventCount = 16;
inline constexpr int kStPhoneCount = 8;

struct QVDRV_Profile_t {
  uint16_t ServerPort;
  uint16_t GprsSession;  // half-minutes
  char ServerText[20];   // dotted IPv4 or a domain name, at most 19 characters
  char Apn1[32];
  char Login1[20];
  char Password1[20];
  char Apn2[32];
  char Login2[20];
  char Password2[20];
  uint32_t Pin2;  // digits as nibbles from the top, 0xF filler; kNoPin
  uint32_t Pin1;
  BcdPhone VoicePhone;
  uint8_t AnswerRing;        // 3 bits
  uint8_t AudioAux;          // 3 bits
  uint8_t Melody;            // 4 bits
  uint8_t MicLevel;          // 3 bits
  uint8_t SpeakerLevel;      // 3 bits
  uint8_t EchoAttenuation;   // 3 bits
  uint8_t EchoMode;          // 2 bits
  uint8_t VoicePhoneIntl;    // 1 bit
  uint8_t MainProtocol;      // 1 bit: 0 Drovik, 1 Wialon
  uint8_t ReportsOnConnect;  // 1 bit
  BcdPhone Phone1;           // SMS centre
  BcdPhone Phone2;           // SMS channel 1
  BcdPhone Phone3;           // SMS channel 2
  uint16_t SmsPeriod1A;      // metres
  uint16_t SmsPeriod2A;      // seconds
  uint16_t SmsMask1;
  uint16_t SmsPeriod1B;
  uint16_t SmsPeriod2B;
  uint16_t SmsMask2;
  uint8_t Align230[2];
  uint32_t SmsCfg;
  uint32_t InputWords[5];  // profile bytes 236, 240, 244, 248, 252
  uint32_t RptFieldSet;
  uint32_t RptOptions1;
  uint32_t RptOptions2;
  uint32_t StWord268;
  uint16_t RecDistance;  // metres
  uint16_t RecPeriod;    // seconds
  uint16_t MinInterval;  // seconds, 0 = off
  uint16_t CounterDelta;
  uint8_t ZeroSpeed;  // knots
  uint8_t CourseDelta;
  uint8_t SpeedDelta;  // knots
  uint8_t AnDelta[3];
  uint8_t Align286[2];
  uint32_t Flags288;
  uint32_t Flags292;
  char BalanceText1[8];  // at most 7 characters
  char BalanceText2[8];
  uint32_t OutCondWord;
  uint32_t Word316;
  uint32_t InCondValue[3];
  uint8_t AnCondLevel[3];
  uint8_t Align335;
  uint32_t IButtonKey1;
  uint32_t IButtonKey2;
  uint32_t AuxServerIp;  // first octet in the top byte
  uint16_t AuxServerPort;
  uint8_t Align350[2];
  uint32_t Flags352;
  uint32_t Flags356;
  uint32_t Flags360;
  uint32_t Word364;
  uint8_t AuxProtocol;  // 1 bit
  uint8_t Align369[3];
  uint32_t Flags372[6];  // profile bytes 372 .. 392
  char Ssid1[32];
  char WifiKey1[20];
  char Ssid2[32];
  char WifiKey2[20];
  char WifiText[20];
  uint32_t WifiServerIp;
  uint32_t WifiAuxServerIp;
  uint16_t WifiServerPort;
  uint16_t WifiAuxServerPort;
  StFsmRule StRules[kStRuleCount];
  StParam StParams[kStParamCount];
  StParamEvent StParamEvents[kStEventCount];
  StTimeEvent StTimeEvents[kStEventCount];
  BcdPhone StPhones[kStPhoneCount];
  uint32_t Flags1076;
  uint32_t Flags1080;
  uint32_t Word1084;
  uint32_t Word1088;
  uint32_t ExtMarker;  // kExtMarkerValid while ExtFlags is valid
  uint32_t ExtFlags;
  uint16_t T10Word1;
  uint16_t T10Word2;
  uint8_t T10Byte;
  uint8_t Padding1105[3];
};

// The record is moved as bytes and read by offset in machine order.
static_assert(std::endian::native == std::endian::little);
static_assert(std::is_standard_layout_v<QVDRV_Profile_t> && std::is_trivially_copyable_v<QVDRV_Profile_t>);
static_assert(sizeof(QVDRV_Profile_t) == 1108);
static_assert(alignof(QVDRV_Profile_t) == 4);
static_assert(offsetof(QVDRV_Profile_t, ServerPort) == 0);
static_assert(offsetof(QVDRV_Profile_t, GprsSession) == 2);
static_assert(offsetof(QVDRV_Profile_t, ServerText) == 4);
static_assert(offsetof(QVDRV_Profile_t, Apn1) == 24);
static_assert(offsetof(QVDRV_Profile_t, Login1) == 56);
static_assert(offsetof(QVDRV_Profile_t, Password1) == 76);
static_assert(offsetof(QVDRV_Profile_t, Apn2) == 96);
static_assert(offsetof(QVDRV_Profile_t, Login2) == 128);
static_assert(offsetof(QVDRV_Profile_t, Password2) == 148);
static_assert(offsetof(QVDRV_Profile_t, Pin2) == 168);
static_assert(offsetof(QVDRV_Profile_t, Pin1) == 172);
static_assert(offsetof(QVDRV_Profile_t, VoicePhone) == 176);
static_assert(offsetof(QVDRV_Profile_t, AnswerRing) == 184);
static_assert(offsetof(QVDRV_Profile_t, AudioAux) == 185);
static_assert(offsetof(QVDRV_Profile_t, Melody) == 186);
static_assert(offsetof(QVDRV_Profile_t, MicLevel) == 187);
static_assert(offsetof(QVDRV_Profile_t, SpeakerLevel) == 188);
static_assert(offsetof(QVDRV_Profile_t, EchoAttenuation) == 189);
static_assert(offsetof(QVDRV_Profile_t, EchoMode) == 190);
static_assert(offsetof(QVDRV_Profile_t, VoicePhoneIntl) == 191);
static_assert(offsetof(QVDRV_Profile_t, MainProtocol) == 192);
static_assert(offsetof(QVDRV_Profile_t, ReportsOnConnect) == 193);
static_assert(offsetof(QVDRV_Profile_t, Phone1) == 194);
static_assert(offsetof(QVDRV_Profile_t, Phone2) == 202);
static_assert(offsetof(QVDRV_Profile_t, Phone3) == 210);
static_assert(offsetof(QVDRV_Profile_t, SmsPeriod1A) == 218);
static_assert(offsetof(QVDRV_Profile_t, SmsPeriod2A) == 220);
static_assert(offsetof(QVDRV_Profile_t, SmsMask1) == 222);
static_assert(offsetof(QVDRV_Profile_t, SmsPeriod1B) == 224);
static_assert(offsetof(QVDRV_Profile_t, SmsPeriod2B) == 226);
static_assert(offsetof(QVDRV_Profile_t, SmsMask2) == 228);
static_assert(offsetof(QVDRV_Profile_t, SmsCfg) == 232);
static_assert(offsetof(QVDRV_Profile_t, InputWords) == 236);
static_assert(offsetof(QVDRV_Profile_t, RptFieldSet) == 256);
static_assert(offsetof(QVDRV_Profile_t, RptOptions1) == 260);
static_assert(offsetof(QVDRV_Profile_t, RptOptions2) == 264);
static_assert(offsetof(QVDRV_Profile_t, StWord268) == 268);
static_assert(offsetof(QVDRV_Profile_t, RecDistance) == 272);
static_assert(offsetof(QVDRV_Profile_t, RecPeriod) == 274);
static_assert(offsetof(QVDRV_Profile_t, MinInterval) == 276);
static_assert(offsetof(QVDRV_Profile_t, CounterDelta) == 278);
static_assert(offsetof(QVDRV_Profile_t, ZeroSpeed) == 280);
static_assert(offsetof(QVDRV_Profile_t, CourseDelta) == 281);
static_assert(offsetof(QVDRV_Profile_t, SpeedDelta) == 282);
static_assert(offsetof(QVDRV_Profile_t, AnDelta) == 283);
static_assert(offsetof(QVDRV_Profile_t, Flags288) == 288);
static_assert(offsetof(QVDRV_Profile_t, Flags292) == 292);
static_assert(offsetof(QVDRV_Profile_t, BalanceText1) == 296);
static_assert(offsetof(QVDRV_Profile_t, BalanceText2) == 304);
static_assert(offsetof(QVDRV_Profile_t, OutCondWord) == 312);
static_assert(offsetof(QVDRV_Profile_t, Word316) == 316);
static_assert(offsetof(QVDRV_Profile_t, InCondValue) == 320);
static_assert(offsetof(QVDRV_Profile_t, AnCondLevel) == 332);
static_assert(offsetof(QVDRV_Profile_t, IButtonKey1) == 336);
static_assert(offsetof(QVDRV_Profile_t, IButtonKey2) == 340);
static_assert(offsetof(QVDRV_Profile_t, AuxServerIp) == 344);
static_assert(offsetof(QVDRV_Profile_t, AuxServerPort) == 348);
static_assert(offsetof(QVDRV_Profile_t, Flags352) == 352);
static_assert(offsetof(QVDRV_Profile_t, Flags356) == 356);
static_assert(offsetof(QVDRV_Profile_t, Flags360) == 360);
static_assert(offsetof(QVDRV_Profile_t, Word364) == 364);
static_assert(offsetof(QVDRV_Profile_t, AuxProtocol) == 368);
static_assert(offsetof(QVDRV_Profile_t, Flags372) == 372);
static_assert(offsetof(QVDRV_Profile_t, Ssid1) == 396);
static_assert(offsetof(QVDRV_Profile_t, WifiKey1) == 428);
static_assert(offsetof(QVDRV_Profile_t, Ssid2) == 448);
static_assert(offsetof(QVDRV_Profile_t, WifiKey2) == 480);
static_assert(offsetof(QVDRV_Profile_t, WifiText) == 500);
static_assert(offsetof(QVDRV_Profile_t, WifiServerIp) == 520);
static_assert(offsetof(QVDRV_Profile_t, WifiAuxServerIp) == 524);
static_assert(offsetof(QVDRV_Profile_t, WifiServerPort) == 528);
static_assert(offsetof(QVDRV_Profile_t, WifiAuxServerPort) == 530);
static_assert(offsetof(QVDRV_Profile_t, StRules) == 532);
static_assert(offsetof(QVDRV_Profile_t, StParams) == 708);
static_assert(offsetof(QVDRV_Profile_t, StParamEvents) == 836);
static_assert(offsetof(QVDRV_Profile_t, StTimeEvents) == 932);
static_assert(offsetof(QVDRV_Profile_t, StPhones) == 1012);
static_assert(offsetof(QVDRV_Profile_t, Flags1076) == 1076);
static_assert(offsetof(QVDRV_Profile_t, Flags1080) == 1080);
static_assert(offsetof(QVDRV_Profile_t, Word1084) == 1084);
static_assert(offsetof(QVDRV_Profile_t, Word1088) == 1088);
static_assert(offsetof(QVDRV_Profile_t, ExtMarker) == 1092);
static_assert(offsetof(QVDRV_Profile_t, ExtFlags) == 1096);
static_assert(offsetof(QVDRV_Profile_t, T10Word1) == 1100);
static_assert(offsetof(QVDRV_Profile_t, T10Word2) == 1102);
static_assert(offsetof(QVDRV_Profile_t, T10Byte) == 1104);

// Byte offsets of the words that the views address.
namespace profile_offset {
inline constexpr uint16_t kInputWord236 = 236;
inline constexpr uint16_t kInputWord240 = 240;
inline constexpr uint16_t kInputWord244 = 244;
inline constexpr uint16_t kInputWord248 = 248;
inline constexpr uint16_t kInputWord252 = 252;
inline constexpr uint16_t kRptFieldSet = offsetof(QVDRV_Profile_t, RptFieldSet);
inline constexpr uint16_t kRptOptions1 = offsetof(QVDRV_Profile_t, RptOptions1);
inline constexpr uint16_t kRptOptions2 = offsetof(QVDRV_Profile_t, RptOptions2);
inline constexpr uint16_t kFlags288 = offsetof(QVDRV_Profile_t, Flags288);
inline constexpr uint16_t kFlags292 = offsetof(QVDRV_Profile_t, Flags292);
inline constexpr uint16_t kOutCondWord = offsetof(QVDRV_Profile_t, OutCondWord);
inline constexpr uint16_t kFlags352 = offsetof(QVDRV_Profile_t, Flags352);
inline constexpr uint16_t kFlags356 = offsetof(QVDRV_Profile_t, Flags356);
inline constexpr uint16_t kFlags360 = offsetof(QVDRV_Profile_t, Flags360);
inline constexpr uint16_t kFlags372 = 372;
inline constexpr uint16_t kFlags376 = 376;
inline constexpr uint16_t kFlags380 = 380;
inline constexpr uint16_t kFlags384 = 384;
inline constexpr uint16_t kFlags388 = 388;
inline constexpr uint16_t kFlags392 = 392;
inline constexpr uint16_t kFlags1076 = offsetof(QVDRV_Profile_t, Flags1076);
inline constexpr uint16_t kFlags1080 = offsetof(QVDRV_Profile_t, Flags1080);
inline constexpr uint16_t kExtFlags = offsetof(QVDRV_Profile_t, ExtFlags);
static_assert(kInputWord236 == offsetof(QVDRV_Profile_t, InputWords));
static_assert(kFlags372 == offsetof(QVDRV_Profile_t, Flags372));
}  // namespace profile_offset

}  // namespace qv
