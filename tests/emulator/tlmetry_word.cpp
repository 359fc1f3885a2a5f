/*
 * Turns a telemetry word into output switches and counter clears; OutputStateBit supplies the bit
 * positions that ApplyTlmetry changes.
 */
#include "emulator/tlmetry_word.h"

namespace qv::emu {

int OutputStateBit(int field, uint8_t devType) {
  // OUT1..OUT5 are state word bits 8..12; the ST model's OUT6..OUT8 bits 13..15.
  const int fields = devType == 7 ? 8 : 5;
  return field >= 0 && field < fields ? 8 + field : -1;
}

void ApplyTlmetry(uint32_t word, uint8_t devType, HwState& hw) {
  const bool st = devType == 7;
  for (int field = 0; field < (st ? 8 : 5); ++field) {
    const uint32_t command = (word >> (2 * field)) & 3;
    // The loop stays within the fields OutputStateBit accepts; its -1 for others would make this
    // shift undefined.
    const uint32_t bit = 1u << OutputStateBit(field, devType);
    if (command == 0) hw.stateWord &= ~bit;
    if (command == 1) hw.stateWord |= bit;
  }
  const int resetShift = st ? 16 : 12;
  for (int input = 0; input < (st ? 8 : 3); ++input) {
    if ((word >> (resetShift + input)) & 1) hw.values24[size_t(input)] = 0;
  }
}

}  // namespace qv::emu
