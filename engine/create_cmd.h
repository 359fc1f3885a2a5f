// Command packets: the items of the pending commands that fit one frame.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/cmd_params.h"
#include "engine/context.h"
#include "engine/profile.h"

namespace qv {

// Builds one packet of items into context.Output.Items from the pending
// bits; packetLength receives its item bytes. Returns the bits still pending.
// An empty mask builds nothing and returns 0.
uint32_t CreateCmd(QVDRV_Context_t& context, uint32_t mask, size_t& packetLength);

// Frame limit of the padded packet for the device type and firmware.
size_t CmdFrameLimit(uint8_t devType, uint32_t fwVersion);
// True when an item of size bytes still fits behind used item bytes.
bool CmdRoom(size_t used, size_t size, uint8_t devType, uint32_t fwVersion);
// Item bytes that still fit behind used item bytes.
size_t CmdRoomFor(size_t used, uint8_t devType, uint32_t fwVersion);

// The 16- or 32-bit telemetry word of SetTlmetry.
uint32_t TlmetryFlags(const QVDRV_CmdParams_t& params, uint8_t devType);
// Digit text to 8 bytes of BCD, right-aligned behind 0xF nibbles.
bool ParseBcdNumber(const char* text, uint8_t out[8]);
// Dotted IPv4 text to a 32-bit value, first group in the top byte (0 on failure).
bool ParseIpText(const char* text, uint32_t& out);
// One group of digits; returns the cursor behind it or null.
const char* ParseIpGroup(const char* cursor, size_t left, uint32_t& value);
// The SetIp arguments from the profile; returns the cursor behind them.
uint8_t* PackSetIp(uint8_t* cursor, const QVDRV_Profile_t& profile);
// The device type 0 settings word of the profile.
void UnpackCfgWordT0(uint32_t word, QVDRV_Profile_t& profile);
uint32_t PackCfgWordT0(const QVDRV_Profile_t& profile);

}  // namespace qv
