/*
 * Packs a configuration into the 32-bit version word an engine identifies, choosing among layouts
 * in a fixed order: an explicit word, Variant10F3, type 0, then the common form built on TopWord.
 */
#include "emulator/emulator_config.h"

namespace qv::emu {
namespace {

uint16_t TopWord(uint8_t devType, Variant variant) {
  switch (devType) {
    case 1: return 0xFFFF;
    case 2: return 0xFFFE;
    case 3: return 0xFFFD;
    case 4: return variant == Variant::Lite ? 0xFFFB : 0xFFFC;
    case 5:
      switch (variant) {
        case Variant::Lite: return 0xFFF9;
        case Variant::V51: return 0xFFF5;
        case Variant::Variant9: return 0xFFF4;
        case Variant::Variant10: return 0xFFF3;
        default: return 0xFFFA;
      }
    case 6: return 0xFFF8;
    case 7: return 0xFFF7;
    case 8: return 0xFFF6;
    default: return 0;
  }
}

}  // namespace

uint32_t BuildVersionWord(const EmulatorConfig& config) {
  if (config.versionWord) return *config.versionWord;
  const uint32_t major = config.fw / 100;
  const uint32_t minor = config.fw % 100;
  // Tested before the device type, because this layout replaces the TopWord form altogether.
  if (config.variant == Variant::Variant10F3) {
    // Hardware code 3, 64 KB sectors, the large flash, ring factor 100.
    return 0xF3000000u | (major & 15) << 20 | (minor & 15) << 16 | 3u << 13 | 1u << 11 | 1u << 9 | 100u;
  }
  if (config.devType == 0)
    return (major & 0xFF) << 24 | (minor & 0xFF) << 16 | uint32_t(config.part3) << 8 | config.part4;
  // Type 5 Lite with firmware 209, part3 3 and part4 0 gives 0xFFF92930; each number keeps four
  // bits.
  return uint32_t(TopWord(config.devType, config.variant)) << 16 | (major & 15) << 12 | (minor & 15) << 8 |
         uint32_t(config.part3 & 15) << 4 | (config.part4 & 15);
}

}  // namespace qv::emu
