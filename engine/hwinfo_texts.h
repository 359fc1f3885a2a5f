// What the hardware-information decoders share: the module, RFID, SD card
// and camera texts and the number text formers. A function that reads the
// answer takes its bytes from the cursor and fails when they are missing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/byte_cursor.h"
#include "engine/hwinfo.h"

namespace qv {

// n decimal digits of value (its lowest n), leading zeros included; returns the end.
char* FormatDigits(uint32_t value, char* out, int n);
// Digit count from data[0], then a 32-bit number per 9 digits and the rest from a
// 16-bit (form 2) or 24-bit (form 3) number. The count is cut to the room of out
// and the reads to the available bytes; out is zero-terminated.
void LongNumberText(char* out, size_t room, const uint8_t* data, size_t available, int form);
// The low 20 bits of value as five digits with a point after the third, zero-terminated.
void FixedPointText(char* out, size_t room, uint32_t value);

// GSM signal 113 - 2b for a level below 32, else 255; bit error rate by code, else 255.
uint8_t SignalFromLevel(uint8_t level);
float BitErrorRateFromCode(uint8_t code);

// Name of the navigation receiver by its code for the device type.
const char* ReceiverName(unsigned code, uint8_t devType);
const char* CameraStateName(uint8_t code);

// Form B on device type 0, form A on the others.
bool GsmModuleText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType);
bool WifiModuleText(ByteCursor& cur, QVDRV_HwInfo_t& hw);
void UnpackGsmInfoWord(uint16_t word, QVDRV_HwInfo_t& hw);
void UnpackGsmInfoWord2(uint16_t word, QVDRV_HwInfo_t& hw);
bool UnpackHwFlags(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType);

bool RfidStateText(ByteCursor& cur, QVDRV_HwInfo_t& hw);
bool RfidStateTextB(ByteCursor& cur, QVDRV_HwInfo_t& hw);
bool RfidStateTextC(ByteCursor& cur, QVDRV_HwInfo_t& hw);

bool CameraSdText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType);
bool CameraStatusText(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType);

}  // namespace qv
