// Decoders of report points: a GetPoints page behind its position header, the
// short form of 1 to 7 points and the AnsSmsRpt list. Each reads no further
// than length and returns the position behind what it consumed, or null when
// the data is too short or malformed (the points decoded before stay).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/device.h"
#include "engine/point_area.h"

namespace qv {

// Points per block: the block buffer, and the column buffers of device type 0
// and of the 16-byte card column.
inline constexpr size_t kBlockPoints = 80;
inline constexpr size_t kBlockPointsV0 = 64;
inline constexpr size_t kBlockPointsCard16 = 32;

const uint8_t* ParsePoints_V0(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);
const uint8_t* ParsePoints_m102(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);
const uint8_t* ParsePoints(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);
const uint8_t* ParsePoints_V5_m103(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);
const uint8_t* ParsePoints_V4_m207(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);
const uint8_t* ParsePoints_V5_m104(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);

// The short form also stores its point count in UnreadCount of the hardware information.
const uint8_t* ParsePts_1_7(const uint8_t* data, size_t length, QVDRV_Device_t& device);
const uint8_t* ParsePts_1_7_V5_m103(const uint8_t* data, size_t length, QVDRV_Device_t& device);
const uint8_t* ParsePts_1_7_V4_m207(const uint8_t* data, size_t length, QVDRV_Device_t& device);
const uint8_t* ParsePts_1_7_V5_m104(const uint8_t* data, size_t length, QVDRV_Device_t& device);

// A count byte and that many 26-byte raw records.
const uint8_t* ParseAnsSmsRpt(const uint8_t* data, size_t length, QVDRV_PointArea_t& area);

}  // namespace qv
