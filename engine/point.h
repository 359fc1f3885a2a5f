// One decoded report point.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device_time.h"

namespace qv {

// Fixed 72-byte record that the column converters fill one field group at a time, so a point is
// complete only after all its columns have run. A column that is left out leaves its fields as
// they were.
struct QVDRV_Point_t {
  int32_t EventCode;  // 0..31
  uint32_t Flags;     // kPoint* bits
  QVDRV_DateTime_t Time;
  double Latitude;   // degrees, negative = south
  double Longitude;  // degrees, negative = west
  uint32_t Counter1;
  uint32_t Counter2;
  uint32_t Counter3;
  uint16_t Course;   // degrees
  int16_t Altitude;  // metres
  uint16_t Lls3;
  uint16_t Lls2;
  uint16_t Lls1;
  // Only the first CardLength bytes count; a 16-byte card record copies ten bytes whatever its
  // length says.
  uint8_t CardCode[10];
  uint8_t Speed;  // km/h
  uint8_t An1;
  uint8_t An2;
  uint8_t An3;
  uint8_t CardState;
  uint8_t CardLength;  // valid bytes of CardCode
};

// Pins the binary layout: moving or resizing a field stops the build. The fields end at byte 70,
// and two bytes of padding keep the doubles aligned in arrays.
static_assert(sizeof(QVDRV_Point_t) == 72);
static_assert(offsetof(QVDRV_Point_t, Flags) == 4);
static_assert(offsetof(QVDRV_Point_t, Time) == 8);
static_assert(offsetof(QVDRV_Point_t, Latitude) == 16);
static_assert(offsetof(QVDRV_Point_t, Longitude) == 24);
static_assert(offsetof(QVDRV_Point_t, Counter1) == 32);
static_assert(offsetof(QVDRV_Point_t, Counter2) == 36);
static_assert(offsetof(QVDRV_Point_t, Counter3) == 40);
static_assert(offsetof(QVDRV_Point_t, Course) == 44);
static_assert(offsetof(QVDRV_Point_t, Altitude) == 46);
static_assert(offsetof(QVDRV_Point_t, Lls3) == 48);
static_assert(offsetof(QVDRV_Point_t, Lls2) == 50);
static_assert(offsetof(QVDRV_Point_t, Lls1) == 52);
static_assert(offsetof(QVDRV_Point_t, CardCode) == 54);
static_assert(offsetof(QVDRV_Point_t, Speed) == 64);
static_assert(offsetof(QVDRV_Point_t, An1) == 65);
static_assert(offsetof(QVDRV_Point_t, An2) == 66);
static_assert(offsetof(QVDRV_Point_t, An3) == 67);
static_assert(offsetof(QVDRV_Point_t, CardState) == 68);
static_assert(offsetof(QVDRV_Point_t, CardLength) == 69);

// Flags bits.
inline constexpr uint32_t kPointInputs = 0x1F;        // IN1..IN5
// Directly above the inputs, so OUT1 is 0x20 and OUT5 is 0x200.
inline constexpr uint32_t kPointOutputs = 0x1F << 5;  // OUT1..OUT5
inline constexpr uint32_t kPointMoving = 1u << 10;
// Stored away from status bits 0..3, which start at bit 24.
inline constexpr uint32_t kPointStatusBit4 = 1u << 11;
inline constexpr uint32_t kPointSimState = 1u << 12;
inline constexpr uint32_t kPointAntennaShort = 1u << 13;
inline constexpr uint32_t kPointAntennaState = 1u << 14;
inline constexpr uint32_t kPointGsmRegistered = 1u << 15;
inline constexpr uint32_t kPointExternalPower = 1u << 16;
inline constexpr uint32_t kPointIgnition = 1u << 17;
inline constexpr uint32_t kPointIgnitionBreak = 1u << 18;
// Read as (Flags >> 19) & 3; 2 means a fresh 2D fix.
inline constexpr int kPointFixKindShift = 19;    // 2 bits: old 2D, old 3D, fresh 2D, fresh 3D
// Read as (Flags >> 21) & 3; 2 means 70 %.
inline constexpr int kPointBatteryShift = 21;    // 2 bits: 10, 40, 70, 100 %
// Takes bits 24..27; bit 23 belongs to none of these constants.
inline constexpr int kPointStatusLowShift = 24;  // status byte bits 0..3

}  // namespace qv
