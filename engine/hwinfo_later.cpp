// GetHwInfo decoders of device type 5 (with its variants 9 and 10), the
// WiFi model, the ST model and device type 8.
#include <cstring>

#include "engine/device_time.h"
#include "engine/fixed_text.h"
#include "engine/hwinfo_blocks.h"
#include "engine/hwinfo_parse.h"
#include "engine/hwinfo_texts.h"
#include "engine/win1251_text.h"

namespace qv {
namespace {

constexpr uint8_t kDevType5 = 5;
constexpr uint8_t kDevType6 = 6;
constexpr uint8_t kDevType7 = 7;

// Item head with a one-byte length: bytes 1..length must be present.
bool HasShortItem(const ByteCursor& cur) {
  // The const cursor stays where it is, so the decoder can still skip or take the head itself. The
  // length byte does not count itself: a value of 9 asks for 10 bytes.
  const uint8_t* p = cur.Peek(1);
  return p && cur.Has(1 + size_t(p[0]));
}

// Item head with a 16-bit length in bytes 0-1.
bool HasLongItem(const ByteCursor& cur) {
  const uint8_t* p = cur.Peek(2);
  return p && cur.Has(2 + size_t(GetBe16(p)));
}

// Version, build date, state bytes, state word and the three value pairs of
// types 5 and 6, from the version on.
bool UnpackStateHead(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType) {
  if (!UnpackVersion(cur, hw, devType) || !UnpackBuildDate(cur, hw)) return false;
  // One Take checks the whole 30-byte run, so the fixed offsets below need no checks of their own:
  // state bytes at 0, state word at 6, 24-bit values at 9, 16-bit values at 18, plain words at 24.
  const uint8_t* p = cur.Take(6 + 3 + 9 + 6 + 6);
  if (!p) return false;
  std::memcpy(hw.StateBytes, p, 6);
  UnpackStateWord(GetBe24(p + 6), hw, devType);
  for (int i = 0; i < 3; ++i) hw.Values24[i] = GetBe24(p + 9 + 3 * i);
  for (int i = 0; i < 3; ++i) StoreValue15(GetBe16(p + 18 + 2 * i), hw, i);
  hw.Word1 = GetBe16(p + 24);
  hw.Word2 = GetBe16(p + 26);
  hw.Word3 = GetBe16(p + 28);
  return true;
}

bool UnpackRing32(ByteCursor& cur, QVDRV_Device_t& device, uint8_t devType) {
  const uint8_t* p = cur.Take(12);
  if (!p) return false;
  QVDRV_HwInfo_t& hw = device.HwInfo;
  hw.RingRead = GetBe32(p);
  hw.RingRead2 = GetBe32(p + 4);
  hw.RingWrite = GetBe32(p + 8);
  UpdateUnreadCounts(device, devType);
  return true;
}

// Hardware flag byte of types 5 (from firmware 104) and 6.
bool UnpackHwFlagByte3(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  const uint8_t* p = cur.Take(1);
  if (!p) return false;
  // Bits 5 to 7 are replaced, and the low five, which the GSM info word fills, are kept. A byte of
  // 0x0D puts 5 into the top bits (0xA0) and sets HwFlagBit from its bit 3.
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0x1F) | (p[0] & 0x07) << 5);
  hw.HwFlagBit = (p[0] >> 3) & 1;
  return true;
}

// Hardware flag byte of type 5 below firmware 104 and of type 7.
bool UnpackHwFlagByte2(ByteCursor& cur, QVDRV_HwInfo_t& hw) {
  const uint8_t* p = cur.Take(1);
  if (!p) return false;
  // The field is two bits wide here and the flag sits one bit lower. The mask also drops bit 7, so
  // a value of the three-bit form does not linger there.
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0x1F) | (p[0] & 0x03) << 5);
  hw.HwFlagBit = (p[0] >> 2) & 1;
  return true;
}

const char* SatModuleName(uint8_t code) {
  switch (code) {
    case 0: return "?";
    case 1: return "07d2_9602_B04_RAW09";
    default: return "Unsupported!";
  }
}

// Byte 0 of the fix flags of codes 9 and 10: a fix is always reported.
constexpr NavForm kSatNavForm{0, true, false};

void StoreLongNumber(QVDRV_HwInfo_t& hw, const uint8_t* p, size_t available) {
  // The number is emptied first, so a digit count of zero leaves no number of an earlier answer.
  // available counts from p, the count byte included.
  SetText(hw.ModuleNumber, "");
  if (p[0]) LongNumberText(hw.ModuleNumber, sizeof hw.ModuleNumber, p, available, 3);
}

// Receiver bytes of codes 9 and 10: the level byte at p[0], the receiver word at p[2].
void UnpackSatReceiverBits(const uint8_t* p, QVDRV_HwInfo_t& hw) {
  // The top bit of the level byte goes to bit 0 of RcvBits, the rest is the level: 0xA5 gives 1
  // and 37. The low three bits of the receiver word are stored inverted, and bits 3 to 5 of
  // RcvBitsInv become zero.
  hw.RcvBits = uint8_t((hw.RcvBits & 0xFE) | (p[0] >> 7));
  hw.RcvLevel = p[0] & 0x7F;
  hw.RcvBitsInv = uint8_t((hw.RcvBitsInv & 0xC0) | (~p[2] & 0x07));
}

// State byte a of code 10.
void UnpackT10State(uint8_t a, QVDRV_HwInfo_t& hw) {
  // Bit 1 moves to bit 3 of StateBitsA, bits 2 and 3 to bits 3 and 4 of StateBitsC; the neighbours
  // keep their values. An a of 0x0A sets 0x08 in StateBitsA and 0x10 in StateBitsC.
  hw.StateBitsA = uint8_t((hw.StateBitsA & ~0x08) | ((a >> 1) & 1) << 3);
  hw.StateBitsC = uint8_t((hw.StateBitsC & ~0x18) | ((a >> 2) & 0x03) << 3);
}

void UnpackT10HwFlags(uint8_t h, QVDRV_HwInfo_t& hw) {
  hw.HwFlagBit = (h >> 3) & 1;
  hw.GsmBits2 = uint8_t((hw.GsmBits2 & 0x1F) | (h & 0x07) << 5);
}

}  // namespace

// Blocks are read in packet order and each moves the cursor, so a wrong block size would shift the
// fields behind it. The firmware version, known once the head is read, selects those sizes, and a
// block that comes up short ends the decoding with null.
const uint8_t* ParseHwInfo_T5(size_t length, QVDRV_Device_t& device, const uint8_t* data) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasShortItem(cur) || !cur.Skip(3) || !UnpackStateHead(cur, hw, kDevType5)) return nullptr;
  const uint32_t fw = hw.FwVersion;
  if (!UnpackExtBlock(cur, hw, fw >= 104 ? 8 : 5)) return nullptr;
  if (!UnpackTemperatures(cur, hw, fw >= 210 ? TempForm::WithSixteenths : TempForm::Whole)) return nullptr;
  if (!UnpackCounters(cur, hw) || !UnpackNavFix(cur, hw, NavForm{14, true, true})) return nullptr;

  if (fw >= 104) {
    if (!UnpackRing32(cur, device, kDevType5)) return nullptr;
  } else {
    // Older firmware sends 16-bit pointers. Version 103 has three, in the order read, second read,
    // write; below that there are two, and the second read pointer is set to the write position.
    const uint8_t* p = cur.Take(fw == 103 ? 6 : 4);
    if (!p) return nullptr;
    hw.RingRead = GetBe16(p);
    if (fw == 103) {
      hw.RingRead2 = GetBe16(p + 2);
      hw.RingWrite = GetBe16(p + 4);
    } else {
      hw.RingWrite = GetBe16(p + 2);
      hw.RingRead2 = hw.RingWrite;
    }
    UpdateUnreadCounts(device, kDevType5);
  }
  // Cleared for firmware below 211, which does not send it; otherwise a value from an earlier
  // answer would remain.
  hw.ExtValue9 = 0;
  if (fw >= 211) {
    const uint8_t* p = cur.Take(4);
    if (!p) return nullptr;
    hw.ExtValue9 = GetBe32(p);
  }

  const bool rfid = fw >= 103 ? RfidStateTextC(cur, hw) : fw == 102 ? RfidStateTextB(cur, hw) : RfidStateText(cur, hw);
  if (!rfid || !UnpackReceiver(cur, hw, kDevType5, fw >= 207 ? 2 : 1) || !GsmModuleText(cur, hw, kDevType5))
    return nullptr;
  if (!(fw >= 104 ? UnpackHwFlagByte3(cur, hw) : UnpackHwFlagByte2(cur, hw))) return nullptr;
  hw.ModelLimit = 360;
  if (!CameraSdText(cur, hw, kDevType5) || !CameraStatusText(cur, hw, kDevType5)) return nullptr;
  return cur.Result();
}

const uint8_t* ParseHwInfo_T6(size_t length, QVDRV_Device_t& device, const uint8_t* data) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasLongItem(cur) || !cur.Skip(4) || !UnpackStateHead(cur, hw, kDevType6)) return nullptr;
  // The chain follows the packet order and stops at the first short block. It differs from type 5
  // in its WiFi block, which takes the place of the GSM block, and in 13 instead of 14 tested fix
  // bytes.
  if (!UnpackExtBlock(cur, hw, 8) || !UnpackTemperatures(cur, hw, TempForm::Whole) || !UnpackCounters(cur, hw) ||
      !UnpackNavFix(cur, hw, NavForm{13, true, true}) || !UnpackRing32(cur, device, kDevType6) ||
      !RfidStateTextC(cur, hw) || !UnpackReceiver(cur, hw, kDevType6, hw.FwVersion >= 108 ? 2 : 1) ||
      !WifiModuleText(cur, hw) || !UnpackHwFlagByte3(cur, hw))
    return nullptr;
  hw.ModelLimit = 360;
  if (!CameraSdText(cur, hw, kDevType6) || !CameraStatusText(cur, hw, kDevType6)) return nullptr;
  return cur.Result();
}

const uint8_t* ParseHwInfo_T7(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasLongItem(cur) || !cur.Skip(4)) return nullptr;
  if (!UnpackVersion(cur, hw, kDevType7) || !UnpackBuildDate(cur, hw)) return nullptr;
  const uint8_t* p = cur.Take(6 + 3 + 8 * 5 + 6);
  if (!p) return nullptr;
  std::memcpy(hw.StateBytes, p, 6);
  UnpackStateWord(GetBe24(p + 6), hw, kDevType7);
  // Here each 16-bit value is followed by its 24-bit value, five bytes a pair, instead of being
  // grouped by width. Pair 7 starts at 44 and ends at 48, which is why Word1 is read at 49.
  for (int i = 0; i < 8; ++i) {
    StoreValue15(GetBe16(p + 9 + 5 * i), hw, i);
    hw.Values24[i] = GetBe24(p + 9 + 5 * i + 2);
  }
  hw.Word1 = GetBe16(p + 49);
  hw.Word2 = GetBe16(p + 51);
  hw.Word3 = GetBe16(p + 53);
  hw.StateBitsD &= uint8_t(~0x07);
  if (!UnpackExtBlock(cur, hw, 8) || !UnpackTemperatures(cur, hw, TempForm::RawBytes) || !UnpackCounters(cur, hw) ||
      !UnpackNavFix(cur, hw, NavForm{13, true, true}) || !UnpackRing32(cur, device, kDevType7) ||
      !RfidStateTextC(cur, hw) || !UnpackReceiver(cur, hw, kDevType7, 1) || !GsmModuleText(cur, hw, kDevType7) ||
      !UnpackHwFlagByte2(cur, hw))
    return nullptr;
  hw.ModelLimit = 0;
  if (!CameraSdText(cur, hw, kDevType7) || !CameraStatusText(cur, hw, kDevType7)) return nullptr;
  return cur.Result();
}

const uint8_t* ParseHwInfo_T8(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasShortItem(cur)) return nullptr;
  const uint8_t* p = cur.Take(10);
  if (!p) return nullptr;
  UnpackVersionNibbles(p + 3, hw);
  SecsToDate(GetBe32(p + 5), hw.BuildDate);
  hw.StateBytes[0] = p[9];
  return cur.Result();
}

const uint8_t* ParseHwInfo_T9(size_t length, const uint8_t* data, QVDRV_Device_t& device) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasShortItem(cur)) return nullptr;
  const uint8_t* p = cur.Take(55);
  if (!p) return nullptr;
  UnpackVersionNibbles(p + 3, hw);
  SecsToDate(GetBe32(p + 5), hw.BuildDate);
  hw.StateBytes[0] = p[9];
  hw.StateBytes[4] = p[9];
  const uint8_t c = p[11];
  hw.StateBitsB &= 0x07;
  // Bits 2 and 3 of c go to bits 3 and 4, and bit 5 is forced on; below, the two low bits of c
  // fill bits 3 and 4 of StateBitsA. A c of 0x0B sets 0x30 here and 0x18 there.
  hw.StateBitsC = uint8_t((hw.StateBitsC & ~0x38) | ((c >> 2) & 0x03) << 3 | 0x20);
  hw.StateBitsA = uint8_t((c & 0x03) << 3);
  hw.ExtPresent |= 0x01;
  for (int i = 0; i < 3; ++i) hw.Values24[i] = 0;

  // The fix is 17 bytes plus the satellite byte, 12 to 29, so the ring pointers start at 30.
  DecodeNavFix(p + 12, hw, kSatNavForm);
  hw.RingRead = GetBe32(p + 30);
  hw.RingWrite = GetBe32(p + 34);
  hw.RingRead2 = 0;
  UpdateUnreadCounts(device, kDevType5);
  // Set after the update, because that call computes this count too, from a second read pointer
  // that is a mere placeholder here.
  hw.UnreadCount2 = 0;

  hw.RcvByte = p[38];
  hw.RcvByte2 = 0;
  UnpackSatReceiverBits(p + 39, hw);
  const uint8_t g = p[41];
  hw.RcvBits = uint8_t((hw.RcvBits & ~0x06) | 0x02);
  hw.RcvClass = 2;
  SetText(hw.RcvName, g >= 64 ? W1251<"GPS+ГЛОНАСС (QTL_L86)">() : W1251<"не определен">());

  hw.Signal = p[42];
  hw.BitErrorRate = float(p[42]);
  SetText(hw.ModuleName, SatModuleName(p[43]));
  SetText(hw.ModuleNumber2, "");
  StoreLongNumber(hw, p + 44, 55 - 44);
  hw.GsmBits1 = uint8_t((p[53] & 1) << 5);
  const uint8_t h = p[54];
  hw.GsmBits2 = uint8_t((h & 0x07) << 5 | 0x18);
  hw.HwFlagBit = (h >> 3) & 1;
  hw.ModelLimit = 100;
  return cur.Result();
}

const uint8_t* ParseHwInfo_T10(QVDRV_Device_t& device, size_t length, const uint8_t* data) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  ByteCursor cur(data, length);
  if (!HasShortItem(cur)) return nullptr;
  // HasShortItem has made sure that data[0] exists. The end comes from the declared length, so the
  // result does not depend on which layout, 47 or 56 further bytes, was read: a length of 80 gives
  // data + 81.
  const size_t itemEnd = 1 + size_t(data[0]);
  const uint8_t* p = cur.Take(9);
  if (!p) return nullptr;
  UnpackVersionNibbles(p + 3, hw);
  SecsToDate(GetBe32(p + 5), hw.BuildDate);
  const bool ok = hw.FwVersion > 300 ? ParseHwInfo_T10b(cur, device) : ParseHwInfo_T10a(cur, device);
  if (!ok) return nullptr;
  return data + itemEnd;
}

bool ParseHwInfo_T10a(ByteCursor& data, QVDRV_Device_t& device) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  const uint8_t* q = data.Take(47);
  if (!q) return false;
  hw.StateBytes[4] = q[0];
  hw.StateBytes[0] = q[1];
  UnpackT10State(q[2], hw);
  DecodeNavFix(q + 3, hw, kSatNavForm);
  hw.RingRead = GetBe32(q + 21);
  hw.RingWrite = GetBe32(q + 25);
  UpdateUnreadCounts(device, kDevType5);
  hw.RcvByte = q[29];
  UnpackSatReceiverBits(q + 30, hw);
  hw.RcvBit6 = (q[32] >> 6) & 1;
  SetText(hw.RcvName, W1251<"не определен">());
  hw.Signal = q[33];
  hw.BitErrorRate = float(q[33]);
  SetText(hw.ModuleName, SatModuleName(q[34]));
  StoreLongNumber(hw, q + 35, 47 - 35);
  UnpackT10HwFlags(q[45], hw);
  hw.Type10Byte = q[46];
  return true;
}

bool ParseHwInfo_T10b(ByteCursor& data, QVDRV_Device_t& device) {
  QVDRV_HwInfo_t& hw = device.HwInfo;
  const uint8_t* q = data.Take(56);
  if (!q) return false;
  hw.StateBytes[4] = q[0];
  hw.StateBytes[0] = q[1];
  // Three more bytes precede the state byte than in the other layout, so the fix and the ring
  // pointers move by three as well.
  UnpackT10State(q[5], hw);
  DecodeNavFix(q + 6, hw, kSatNavForm);
  hw.RingRead = GetBe32(q + 24);
  hw.RingWrite = GetBe32(q + 28);
  UpdateUnreadCounts(device, kDevType5);
  hw.RcvByte = q[32];
  UnpackSatReceiverBits(q + 33, hw);
  hw.RcvBit6 = (q[35] >> 6) & 1;
  SetText(hw.RcvName, W1251<"не определен">());
  hw.Type10Byte2 = q[36];
  hw.Signal = SignalFromLevel(q[37]);
  hw.BitErrorRate = BitErrorRateFromCode(q[38]);
  switch (q[39]) {
    case 0: SetText(hw.ModuleName, "?"); break;
    case 2: SetText(hw.ModuleName, "UG95ENAR01A09E1G"); break;
    case 3: SetText(hw.ModuleName, "UG95ENAR01A10E1G"); break;
    default: SetText(hw.ModuleName, "Unsupported!"); break;
  }
  const uint8_t v = q[41];
  static constexpr int kBits[5] = {0, 3, 4, 6, 5};
  // The entries do not follow the bit order: entry 3 is bit 6 and entry 4 is bit 5. A v of 0x48
  // sets entries 1 and 3.
  for (int i = 0; i < 5; ++i) hw.Type10Bits[i] = (v >> kBits[i]) & 1;
  hw.ModemByte = q[42];
  switch (q[43]) {
    case 0: SetText(hw.ModuleName2, "?"); break;
    case 1: SetText(hw.ModuleName2, "07d2_9602_B04_RAW09"); break;
    case 4: SetText(hw.ModuleName2, "07d2_9603_B04_RAW0C"); break;
    default: SetText(hw.ModuleName2, "Unsupported!"); break;
  }
  StoreLongNumber(hw, q + 44, 56 - 44);
  UnpackT10HwFlags(q[54], hw);
  hw.Type10Byte = q[55];
  return true;
}

}  // namespace qv
