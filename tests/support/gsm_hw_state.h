// Sets what an emulated GSM controller (device types 3..6) reports, by the
// diagnostics dialogs' names of the fields (diagnostics/hw_view.h): each
// setter puts the value where the GetHwInfo decoder of the model reads it.
#pragma once
#include <cstdint>

#include "emulator/controller_state.h"

namespace qv::test {

void SetInputBits(emu::HwState& hw, uint8_t inputBits);    // bits 0..7
void SetOutputBits(emu::HwState& hw, uint8_t outputBits);  // bits 3..7
void SetMotionBits(emu::HwState& hw, uint8_t motionBits);  // bits 3..5
void SetLlsOk(emu::HwState& hw, uint8_t llsOk);            // bits 0..2
// bit 0 navigation block present, bits 1..4 the fix flags; tenths 0..15.
void SetNavFlags(emu::HwState& hw, uint8_t navFlags, uint8_t speedTenths = 0);
// receiverFlags bits 0..2, receiverConfig bits 0..2, the receiver code
// (1 GPS uBlox, 2 GPS+GLONASS, 3 Quectel, ...).
void SetReceiver(emu::HwState& hw, uint8_t receiverFlags, uint8_t receiverConfig, uint8_t code, uint8_t devType = 5);
// gsmFlags bits 0..7, memFlags bit 0 and flash code (bits 5..7), framOk;
// for type 5 from firmware 104 and type 6.
void SetGsmBits(emu::HwState& hw, uint8_t gsmFlags, uint8_t memFlags, bool framOk);
// gsmLevel as the display shows it (-dBm, odd 51..113), 255 for none.
void SetGsmLevel(emu::HwState& hw, uint8_t gsmLevel);

}  // namespace qv::test
