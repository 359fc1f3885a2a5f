// Building blocks of the hardware-information answers: what the
// decoders of every device type share. Numbers are big-endian unless named.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/byte_cursor.h"
#include "engine/device.h"
#include "engine/hwinfo.h"

namespace qv {

// Firmware version: two bytes in nibble form, or four whole bytes on device type 0.
bool UnpackVersion(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType);
void UnpackVersionNibbles(const uint8_t* p, QVDRV_HwInfo_t& hw);
bool UnpackBuildDate(ByteCursor& cur, QVDRV_HwInfo_t& hw);
// The 24-bit state word into the state bit bytes.
void UnpackStateWord(uint32_t f, QVDRV_HwInfo_t& hw, uint8_t devType);
// A 16-bit word: bit 15 into Values15Top, the low 15 bits into entry i.
void StoreValue15(uint16_t word, QVDRV_HwInfo_t& hw, int i);
// Extension block with 4, 5 or 8 little-endian values; the next block starts
// behind its own length, whatever was read.
bool UnpackExtBlock(ByteCursor& cur, QVDRV_HwInfo_t& hw, int values);

enum class TempForm { Whole, WithSixteenths, RawBytes };
bool UnpackTemperatures(ByteCursor& cur, QVDRV_HwInfo_t& hw, TempForm form);
bool UnpackCounters(ByteCursor& cur, QVDRV_HwInfo_t& hw);

struct NavForm {
  size_t tested;    // bytes from the fix flags on that must not all be 0xFF; 0 = fix always present
  bool satellites;  // a satellite byte ends the fix
  bool flagBit3;    // fix flag bit 3 into NavFlags bit 4
};
inline constexpr size_t kNavFixBytes = 17;  // without the satellite byte
// The fix at p (time first); p holds the fix and the tested bytes.
void DecodeNavFix(const uint8_t* p, QVDRV_HwInfo_t& hw, const NavForm& form);
bool UnpackNavFix(ByteCursor& cur, QVDRV_HwInfo_t& hw, const NavForm& form);

// UnreadCount and UnreadCount2 from the ring pointers.
void UpdateUnreadCounts(QVDRV_Device_t& device, uint8_t devType);

// Navigation receiver: status byte, level byte and a receiver word of wordBytes.
bool UnpackReceiver(ByteCursor& cur, QVDRV_HwInfo_t& hw, uint8_t devType, size_t wordBytes);

}  // namespace qv
