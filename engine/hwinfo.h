// Identification and hardware state of a controller. The record is part of
// the server record of QVDRV_Device_t, so every offset is fixed. Texts are
// zero-terminated Windows-1251.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device_time.h"

namespace qv {

// Gathers what a controller reports about itself in one flat record of 1720 bytes without
// pointers. The functions of hwinfo_blocks.cpp fill it block by block, and some read what others
// stored: the receiver block needs FwVersion, and the unread counts need the ring positions.
// Several bytes are shared between sources, so a writer replaces its own bits and keeps the
// others. The reserved members spell out the gaps that alignment would otherwise create.
struct QVDRV_HwInfo_t {
  // Identification, written by the authorisation request.
  uint8_t FwMajor;
  // Type 0 devices send a whole byte for each of the four version parts; the others send nibbles,
  // which limits each part to 0..15.
  uint8_t FwMinor;
  uint8_t VerPart3;
  uint8_t VerPart4;
  uint8_t HwCode;
  uint8_t FlashCode;  // 1 = the large flash
  uint8_t Reserved6[2];
  int32_t SectorSize;  // -1 unknown
  int32_t UpdateSize;  // -1 unknown
  uint16_t RingFactor;
  uint8_t Reserved18[2];
  // Version 1.11 is held as 111, so versions compare as plain numbers. Both forms of the version
  // block recompute it together with its two parts.
  uint32_t FwVersion;  // FwMajor * 100 + FwMinor
  // Converted by SecsToDate from a big-endian count of device seconds.
  QVDRV_DateTime_t BuildDate;
  uint8_t Lite;
  uint8_t V51;
  uint8_t Variant9;
  uint8_t Variant10;

  // State of the GetHwInfo answer.
  uint8_t StateBytes[6];
  // Type 7 replaces bits 3..7 and keeps the rest; other types rewrite the whole byte.
  uint8_t StateBitsA;
  // Type 7 rewrites the whole byte; other types replace bits 3..7 and keep bits 0..2.
  uint8_t StateBitsB;
  // Type 7 writes bits 0..2, the others bits 3 and 4, and types 5 and 6 bit 5 as well.
  uint8_t StateBitsC;
  uint8_t Reserved45[3];
  uint32_t Values24[8];
  // Values of 0..32767. StoreValue15 splits the top bit off: the word 0x8005 for entry 2 stores 5
  // here and sets bit 2 of Values15Top.
  uint32_t Values15[8];
  uint8_t Values15Top;  // bit i = bit 15 of entry i
  // Bits 0..2 are the inverse of bits 19, 18 and 17 of the state word. Type 7 does not touch them.
  uint8_t StateBitsD;
  uint16_t Word3;
  uint16_t Word2;
  uint16_t Word1;

  // Navigation fix.
  QVDRV_DateTime_t NavTime;
  // Bit 0 tells that a fix was present, bits 1..4 come from the flag byte of the fix, and bits
  // 5..7 survive each new fix.
  uint8_t NavFlags;
  uint8_t Reserved129[7];
  // Degrees, converted by CoordToDegrees. The seven reserved bytes before it bring the doubles
  // from offset 129 to 136, a multiple of 8.
  double Latitude;
  double Longitude;
  // Twice the received byte, hence even and at most 510.
  uint16_t NavCourse;
  uint8_t NavSpeed;
  // The upper four bits of the fix's flag byte, moved down to 0..15.
  uint8_t NavFlagsHigh;
  // Received as a sign bit and 13 bits of magnitude, so the range is -8191..8191.
  int16_t NavAltitude;
  // This and NavSatsB are the two nibbles of one byte, 0..15 each. Both become 0 when the form of
  // the fix has no such byte.
  uint8_t NavSatsA;
  uint8_t NavSatsB;

  // Navigation receiver.
  uint8_t RcvBits;
  // Bits 0..2 are bits 2..4 of the receiver word, inverted. Bits 6 and 7 are kept by
  // UnpackReceiver, while bits 3..5 are cleared.
  uint8_t RcvBitsInv;
  uint8_t RcvByte;
  // Zeroed by the receiver block for types 5 to 7; for other types that block leaves it alone.
  uint8_t RcvByte2;
  // Range 0..127, because the top bit of the received byte goes to bit 0 of RcvBits.
  uint8_t RcvLevel;
  uint8_t RcvClass;  // 0 none, 1 GPS, 2 GPS and GLONASS
  // Looked up from the receiver code before that is reduced to RcvClass, so it can tell more than
  // the class does.
  char RcvName[32];
  uint8_t RcvBit6;
  uint8_t Reserved199;

  // Report ring.
  uint32_t RingWrite;
  uint32_t RingRead;
  uint32_t RingRead2;
  // Derived, not received: the distance from RingRead to RingWrite, as UnreadCount2 is from
  // RingRead2. UpdateUnreadCounts must run again after a ring position changes.
  int32_t UnreadCount;
  int32_t UnreadCount2;

  // GSM or WiFi module.
  char ModuleNumber[24];
  char ModuleName[32];
  char ModuleName2[32];
  char ModuleNumber2[24];
  // The magnitude without its sign: 71 stands for -71 dBm.
  uint8_t Signal;  // -Signal dBm, 255 unknown
  uint8_t Reserved333[3];
  float BitErrorRate;
  uint8_t ModemByte;
  uint8_t Reserved341;
  uint16_t GsmValue1;
  uint8_t GsmValue2;
  uint8_t Reserved345;
  uint16_t GsmValue3;
  uint16_t GsmValue4;
  uint8_t WifiMac[6];
  uint8_t GsmBits1;
  uint8_t GsmBits2;
  uint8_t HwFlagBit;

  // RFID reader.
  char RfidText[64];
  uint8_t RfidState;
  uint8_t RfidCardLen;
  uint8_t RfidCard[10];
  uint8_t Reserved435;

  uint32_t ModelLimit;
  uint16_t KeyCheck;  // CRC-16 of the last accepted key material
  // UnpackExtBlock writes bit 0 only, set when the first byte of the block is not zero.
  uint8_t ExtPresent;
  uint8_t Reserved443;
  // Not in the order of arrival: the second value received goes to entry 2 and the fifth to entry
  // 1. Entries beyond the number of values in a block keep their old contents.
  uint32_t ExtValues[8];
  uint16_t ExtWord;
  uint8_t ExtByte;
  uint8_t Reserved479;
  uint32_t ExtValue9;
  float Temperatures[8];  // -100 when absent
  uint32_t Counters[4];
  // Modes of 0..3, entry i belonging to Counters[i]; the mode of entry 0 arrives in the top two
  // bits.
  uint8_t CounterModes[4];

  // SD card and camera.
  uint16_t SdValue0;
  uint16_t SdValues[9];
  uint32_t SdSizes[4];
  uint32_t SdByte;
  uint32_t SdResult;
  char SdResultText[48];
  uint8_t SdState;  // 0 error, 1 OK, 2 no data
  char PhotoTransferText[128];
  char PhotoQueue[4][64];
  // PhotoQueue ends at 757 + 256 = 1013; three bytes bring the 32-bit counters to 1016.
  uint8_t Reserved1013[3];
  uint32_t CameraCounters[8];
  char PhotoTexts[4][40];
  char Camera1Text[40];
  char Camera2Text[40];
  // Each is 0 or 1. Types 5 and 6 take them from other bits of the state word than type 7, and the
  // remaining types leave them unchanged.
  uint8_t ExtStateBits[3];

  // WiFi networks.
  char WifiSsids[8][32];
  uint8_t WifiBssids[8][6];
  uint8_t WifiLevels[8];
  uint8_t WifiCount;
  char WifiSignalText[32];
  uint8_t WifiChannels[8];
  char WifiLinkText[32];
  char WifiConnText[32];
  // Bit 15 of the two-byte receiver word of type 6, so 0 or 1.
  uint8_t WifiSuffix;

  uint8_t Type10Byte;
  uint8_t Type10Byte2;
  uint8_t Type10Bits[5];
  // Fills the record up to 1720 bytes, a multiple of the 8-byte alignment of the doubles, so no
  // hidden padding follows.
  uint8_t Reserved1716[4];
};

// The assertions stop the build when a field is added, widened or moved, instead of letting the
// fields behind it shift unnoticed. New data has to take the place of reserved bytes.
static_assert(sizeof(QVDRV_HwInfo_t) == 1720);
static_assert(offsetof(QVDRV_HwInfo_t, FwMinor) == 1);
static_assert(offsetof(QVDRV_HwInfo_t, VerPart3) == 2);
static_assert(offsetof(QVDRV_HwInfo_t, VerPart4) == 3);
static_assert(offsetof(QVDRV_HwInfo_t, HwCode) == 4);
static_assert(offsetof(QVDRV_HwInfo_t, FlashCode) == 5);
static_assert(offsetof(QVDRV_HwInfo_t, SectorSize) == 8);
static_assert(offsetof(QVDRV_HwInfo_t, UpdateSize) == 12);
static_assert(offsetof(QVDRV_HwInfo_t, RingFactor) == 16);
static_assert(offsetof(QVDRV_HwInfo_t, FwVersion) == 20);
static_assert(offsetof(QVDRV_HwInfo_t, BuildDate) == 24);
static_assert(offsetof(QVDRV_HwInfo_t, Lite) == 32);
static_assert(offsetof(QVDRV_HwInfo_t, V51) == 33);
static_assert(offsetof(QVDRV_HwInfo_t, Variant9) == 34);
static_assert(offsetof(QVDRV_HwInfo_t, Variant10) == 35);
static_assert(offsetof(QVDRV_HwInfo_t, StateBytes) == 36);
static_assert(offsetof(QVDRV_HwInfo_t, StateBitsA) == 42);
static_assert(offsetof(QVDRV_HwInfo_t, StateBitsB) == 43);
static_assert(offsetof(QVDRV_HwInfo_t, StateBitsC) == 44);
static_assert(offsetof(QVDRV_HwInfo_t, Values24) == 48);
static_assert(offsetof(QVDRV_HwInfo_t, Values15) == 80);
static_assert(offsetof(QVDRV_HwInfo_t, Values15Top) == 112);
static_assert(offsetof(QVDRV_HwInfo_t, StateBitsD) == 113);
static_assert(offsetof(QVDRV_HwInfo_t, Word3) == 114);
static_assert(offsetof(QVDRV_HwInfo_t, Word2) == 116);
static_assert(offsetof(QVDRV_HwInfo_t, Word1) == 118);
static_assert(offsetof(QVDRV_HwInfo_t, NavTime) == 120);
static_assert(offsetof(QVDRV_HwInfo_t, NavFlags) == 128);
static_assert(offsetof(QVDRV_HwInfo_t, Latitude) == 136);
static_assert(offsetof(QVDRV_HwInfo_t, Longitude) == 144);
static_assert(offsetof(QVDRV_HwInfo_t, NavCourse) == 152);
static_assert(offsetof(QVDRV_HwInfo_t, NavSpeed) == 154);
static_assert(offsetof(QVDRV_HwInfo_t, NavFlagsHigh) == 155);
static_assert(offsetof(QVDRV_HwInfo_t, NavAltitude) == 156);
static_assert(offsetof(QVDRV_HwInfo_t, NavSatsA) == 158);
static_assert(offsetof(QVDRV_HwInfo_t, NavSatsB) == 159);
static_assert(offsetof(QVDRV_HwInfo_t, RcvBits) == 160);
static_assert(offsetof(QVDRV_HwInfo_t, RcvBitsInv) == 161);
static_assert(offsetof(QVDRV_HwInfo_t, RcvByte) == 162);
static_assert(offsetof(QVDRV_HwInfo_t, RcvByte2) == 163);
static_assert(offsetof(QVDRV_HwInfo_t, RcvLevel) == 164);
static_assert(offsetof(QVDRV_HwInfo_t, RcvClass) == 165);
static_assert(offsetof(QVDRV_HwInfo_t, RcvName) == 166);
static_assert(offsetof(QVDRV_HwInfo_t, RcvBit6) == 198);
static_assert(offsetof(QVDRV_HwInfo_t, RingWrite) == 200);
static_assert(offsetof(QVDRV_HwInfo_t, RingRead) == 204);
static_assert(offsetof(QVDRV_HwInfo_t, RingRead2) == 208);
static_assert(offsetof(QVDRV_HwInfo_t, UnreadCount) == 212);
static_assert(offsetof(QVDRV_HwInfo_t, UnreadCount2) == 216);
static_assert(offsetof(QVDRV_HwInfo_t, ModuleNumber) == 220);
static_assert(offsetof(QVDRV_HwInfo_t, ModuleName) == 244);
static_assert(offsetof(QVDRV_HwInfo_t, ModuleName2) == 276);
static_assert(offsetof(QVDRV_HwInfo_t, ModuleNumber2) == 308);
static_assert(offsetof(QVDRV_HwInfo_t, Signal) == 332);
static_assert(offsetof(QVDRV_HwInfo_t, BitErrorRate) == 336);
static_assert(offsetof(QVDRV_HwInfo_t, ModemByte) == 340);
static_assert(offsetof(QVDRV_HwInfo_t, GsmValue1) == 342);
static_assert(offsetof(QVDRV_HwInfo_t, GsmValue2) == 344);
static_assert(offsetof(QVDRV_HwInfo_t, GsmValue3) == 346);
static_assert(offsetof(QVDRV_HwInfo_t, GsmValue4) == 348);
static_assert(offsetof(QVDRV_HwInfo_t, WifiMac) == 350);
static_assert(offsetof(QVDRV_HwInfo_t, GsmBits1) == 356);
static_assert(offsetof(QVDRV_HwInfo_t, GsmBits2) == 357);
static_assert(offsetof(QVDRV_HwInfo_t, HwFlagBit) == 358);
static_assert(offsetof(QVDRV_HwInfo_t, RfidText) == 359);
static_assert(offsetof(QVDRV_HwInfo_t, RfidState) == 423);
static_assert(offsetof(QVDRV_HwInfo_t, RfidCardLen) == 424);
static_assert(offsetof(QVDRV_HwInfo_t, RfidCard) == 425);
static_assert(offsetof(QVDRV_HwInfo_t, ModelLimit) == 436);
static_assert(offsetof(QVDRV_HwInfo_t, KeyCheck) == 440);
static_assert(offsetof(QVDRV_HwInfo_t, ExtPresent) == 442);
static_assert(offsetof(QVDRV_HwInfo_t, ExtValues) == 444);
static_assert(offsetof(QVDRV_HwInfo_t, ExtWord) == 476);
static_assert(offsetof(QVDRV_HwInfo_t, ExtByte) == 478);
static_assert(offsetof(QVDRV_HwInfo_t, ExtValue9) == 480);
static_assert(offsetof(QVDRV_HwInfo_t, Temperatures) == 484);
static_assert(offsetof(QVDRV_HwInfo_t, Counters) == 516);
static_assert(offsetof(QVDRV_HwInfo_t, CounterModes) == 532);
static_assert(offsetof(QVDRV_HwInfo_t, SdValue0) == 536);
static_assert(offsetof(QVDRV_HwInfo_t, SdValues) == 538);
static_assert(offsetof(QVDRV_HwInfo_t, SdSizes) == 556);
static_assert(offsetof(QVDRV_HwInfo_t, SdByte) == 572);
static_assert(offsetof(QVDRV_HwInfo_t, SdResult) == 576);
static_assert(offsetof(QVDRV_HwInfo_t, SdResultText) == 580);
static_assert(offsetof(QVDRV_HwInfo_t, SdState) == 628);
static_assert(offsetof(QVDRV_HwInfo_t, PhotoTransferText) == 629);
static_assert(offsetof(QVDRV_HwInfo_t, PhotoQueue) == 757);
static_assert(offsetof(QVDRV_HwInfo_t, CameraCounters) == 1016);
static_assert(offsetof(QVDRV_HwInfo_t, PhotoTexts) == 1048);
static_assert(offsetof(QVDRV_HwInfo_t, Camera1Text) == 1208);
static_assert(offsetof(QVDRV_HwInfo_t, Camera2Text) == 1248);
static_assert(offsetof(QVDRV_HwInfo_t, ExtStateBits) == 1288);
static_assert(offsetof(QVDRV_HwInfo_t, WifiSsids) == 1291);
static_assert(offsetof(QVDRV_HwInfo_t, WifiBssids) == 1547);
static_assert(offsetof(QVDRV_HwInfo_t, WifiLevels) == 1595);
static_assert(offsetof(QVDRV_HwInfo_t, WifiCount) == 1603);
static_assert(offsetof(QVDRV_HwInfo_t, WifiSignalText) == 1604);
static_assert(offsetof(QVDRV_HwInfo_t, WifiChannels) == 1636);
static_assert(offsetof(QVDRV_HwInfo_t, WifiLinkText) == 1644);
static_assert(offsetof(QVDRV_HwInfo_t, WifiConnText) == 1676);
static_assert(offsetof(QVDRV_HwInfo_t, WifiSuffix) == 1708);
static_assert(offsetof(QVDRV_HwInfo_t, Type10Byte) == 1709);
static_assert(offsetof(QVDRV_HwInfo_t, Type10Byte2) == 1710);
static_assert(offsetof(QVDRV_HwInfo_t, Type10Bits) == 1711);
static_assert(offsetof(QVDRV_HwInfo_t, Reserved1716) == 1716);

}  // namespace qv
