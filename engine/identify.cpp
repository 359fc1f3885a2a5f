/*
 * Splits a 32-bit version word into firmware version, hardware code, flash geometry and device
 * type. The top bits choose the layout: a top byte of 0xF3 has a packed form of its own, a top
 * word from 0xFFF3 up names the model and leaves four 4-bit fields, and anything else is four
 * plain version bytes with device type 0. On the later models the last two version parts really
 * carry flash and hardware codes, so they are moved out and replaced by 1 and 0.
 */
#include "engine/identify.h"

namespace qv {
namespace {

constexpr int32_t k256K = 256 * 1024;
constexpr int32_t k512K = 512 * 1024;

// Two bits give 32K, 64K, 128K or 256K; higher bits are masked off, so callers may pass a shifted
// word uncut.
int32_t SectorSizeByCode(uint32_t code) { return int32_t(32 * 1024) << (code & 3); }

enum Variant : uint8_t { kPlain, kLite, kV51, kVariant9, kVariant10 };

struct Model {
  uint8_t devType;
  Variant variant;
};

// Device type of the 0xFFF3..0xFFFF forms, by the low byte of the top word.
Model ModelOfTopWord(uint16_t top) {
  switch (top) {
    case 0xFFF3: return {5, kVariant10};
    case 0xFFF4: return {5, kVariant9};
    case 0xFFF5: return {5, kV51};
    case 0xFFF6: return {8, kPlain};
    case 0xFFF7: return {7, kPlain};
    case 0xFFF8: return {6, kPlain};
    case 0xFFF9: return {5, kLite};
    case 0xFFFA: return {5, kPlain};
    case 0xFFFB: return {4, kLite};
    case 0xFFFC: return {4, kPlain};
    case 0xFFFD: return {3, kPlain};
    case 0xFFFE: return {2, kPlain};
    // Reached for 0xFFFF alone, since the caller passes nothing below 0xFFF3.
    default: return {1, kPlain};
  }
}

void SetVariant(Variant variant, QVDRV_HwInfo_t& hw) {
  switch (variant) {
    case kLite: hw.Lite = 1; break;
    case kV51: hw.V51 = 1; break;
    case kVariant9: hw.Variant9 = 1; break;
    case kVariant10: hw.Variant10 = 1; break;
    case kPlain: break;
  }
}

void SetVersion(QVDRV_HwInfo_t& hw, uint32_t major, uint32_t minor, uint32_t part3, uint32_t part4) {
  hw.FwMajor = uint8_t(major);
  hw.FwMinor = uint8_t(minor);
  hw.VerPart3 = uint8_t(part3);
  hw.VerPart4 = uint8_t(part4);
  hw.FwVersion = major * 100 + minor;
}

// For 0xF3524A2C the version is 5.2 (502), the hardware code 2, the sector 64K, the update size
// 512K and the ring factor 44.
uint8_t IdentifyF3Form(uint32_t v, QVDRV_HwInfo_t& hw) {
  SetVariant(kVariant10, hw);
  SetVersion(hw, (v >> 20) & 15, (v >> 16) & 15, 0, 0);
  hw.HwCode = uint8_t((v >> 13) & 7);
  hw.RingFactor = uint16_t(v & 0x1FF);
  hw.SectorSize = SectorSizeByCode(v >> 11);
  const bool large = (v >> 9) & 1;
  hw.FlashCode = large ? 1 : 0;
  hw.UpdateSize = large ? k512K : k256K;
  return 5;
}

}  // namespace

uint8_t IdentifyController(uint32_t version, QVDRV_HwInfo_t& hw) {
  // Tested first, because 0xF3 in the top byte is below 0xFFF3 and would otherwise be read as
  // major version 243.
  if ((version >> 24) == 0xF3) return IdentifyF3Form(version, hw);

  const uint16_t top = uint16_t(version >> 16);
  uint8_t devType = 0;
  if (top >= 0xFFF3) {
    const Model model = ModelOfTopWord(top);
    devType = model.devType;
    SetVariant(model.variant, hw);
    SetVersion(hw, (version >> 12) & 15, (version >> 8) & 15, (version >> 4) & 15, version & 15);
  } else {
    SetVersion(hw, version >> 24, (version >> 16) & 0xFF, (version >> 8) & 0xFF, version & 0xFF);
  }

  hw.HwCode = 3;
  hw.FlashCode = 0;
  hw.SectorSize = kSizeUnknown;
  hw.UpdateSize = kSizeUnknown;
  // Copied before the branches below overwrite VerPart3.
  const uint8_t n = hw.VerPart3;
  const uint32_t fw = hw.FwVersion;
  // Example: 0xFFF82176 is type 6, version 2.1, with part 7: flash code 1, 512K update size,
  // sector code 1 (64K) and hardware code 6.
  if ((devType == 5 && fw >= 208) || devType == 6) {
    hw.FlashCode = n & 1;
    hw.UpdateSize = (n & 1) ? k512K : k256K;
    hw.SectorSize = SectorSizeByCode(n >> 2);
    hw.HwCode = hw.VerPart4;
    hw.VerPart3 = 1;
    hw.VerPart4 = 0;
  } else if ((devType == 5 && fw >= 104) || devType == 7 || devType == 8) {
    // Here the whole part is the flash code and says nothing of sizes, so both stay kSizeUnknown.
    hw.FlashCode = n;
    hw.HwCode = hw.VerPart4;
    hw.VerPart3 = 1;
    hw.VerPart4 = 0;
  }
  return devType;
}

}  // namespace qv
