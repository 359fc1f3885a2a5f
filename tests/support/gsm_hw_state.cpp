#include "support/gsm_hw_state.h"

namespace qv::test {
namespace {

void PutBit(uint32_t& word, int n, bool on) {
  if (on) {
    word |= 1u << n;
  } else {
    word &= ~(1u << n);
  }
}

bool Bit(uint32_t value, int n) { return (value >> n) & 1; }

}  // namespace

// StateBitsA = f13, f5, f7, f0, f1, f2, f3, f4 in bits 0..7.
void SetInputBits(emu::HwState& hw, uint8_t inputBits) {
  static constexpr int kWordBit[8] = {13, 5, 7, 0, 1, 2, 3, 4};
  for (int i = 0; i < 8; ++i) PutBit(hw.stateWord, kWordBit[i], Bit(inputBits, i));
}

// StateBitsB bits 3..7 = f8..f12.
void SetOutputBits(emu::HwState& hw, uint8_t outputBits) {
  for (int i = 3; i < 8; ++i) PutBit(hw.stateWord, 5 + i, Bit(outputBits, i));
}

// StateBitsC bit 3 = f16, bit 4 = f20, bit 5 = f21.
void SetMotionBits(emu::HwState& hw, uint8_t motionBits) {
  PutBit(hw.stateWord, 16, Bit(motionBits, 3));
  PutBit(hw.stateWord, 20, Bit(motionBits, 4));
  PutBit(hw.stateWord, 21, Bit(motionBits, 5));
}

// StateBitsD bits 0, 1, 2 = inverted f19, f18, f17.
void SetLlsOk(emu::HwState& hw, uint8_t llsOk) {
  PutBit(hw.stateWord, 19, !Bit(llsOk, 0));
  PutBit(hw.stateWord, 18, !Bit(llsOk, 1));
  PutBit(hw.stateWord, 17, !Bit(llsOk, 2));
}

// NavFlags bit 1 = F bit 2, bits 2..3 = F bits 0..1, bit 4 = F bit 3; bit 0
// is set unless the fix bytes are all 0xFF.
void SetNavFlags(emu::HwState& hw, uint8_t navFlags, uint8_t speedTenths) {
  emu::NavFix& fix = hw.fix;
  fix.absent = !Bit(navFlags, 0);
  fix.flags = uint8_t((speedTenths & 0x0F) << 4 | Bit(navFlags, 4) << 3 | Bit(navFlags, 1) << 2 |
                      Bit(navFlags, 3) << 1 | Bit(navFlags, 2));
}

// RcvBits bit 0 = r1 bit 7, bits 1..2 = e bits 0..1; RcvBitsInv bits 0..2 =
// inverted e bits 2..4; the code from e bit 5.
void SetReceiver(emu::HwState& hw, uint8_t receiverFlags, uint8_t receiverConfig, uint8_t code, uint8_t devType) {
  hw.rcvLevelByte = uint8_t((hw.rcvLevelByte & 0x7F) | (Bit(receiverFlags, 0) << 7));
  const uint16_t codeMask = devType == 5 || devType == 6 ? 0x0F : 0x07;
  hw.rcvWord = uint16_t((receiverFlags >> 1 & 0x03) | ((~receiverConfig & 0x07) << 2) | ((code & codeMask) << 5));
}

// GsmBits1 bits 1..7 = w bits 0..6, bit 0 = w bit 8; GsmBits2 bit 0 = w bit 7;
// the hardware flag byte: GsmBits2 bits 5..7 = h bits 0..2, HwFlagBit = h bit 3.
void SetGsmBits(emu::HwState& hw, uint8_t gsmFlags, uint8_t memFlags, bool framOk) {
  hw.gsmInfo = uint16_t((gsmFlags >> 1) | (Bit(gsmFlags, 0) << 8) | (Bit(memFlags, 0) << 7));
  hw.hwFlags = uint8_t((memFlags >> 5) | (framOk ? 0x08 : 0));
}

// Signal = 113 - 2b for a level byte b below 32, else 255.
void SetGsmLevel(emu::HwState& hw, uint8_t gsmLevel) {
  hw.signalLevel = gsmLevel == 255 ? 32 : uint8_t((113 - gsmLevel) / 2);
}

}  // namespace qv::test
