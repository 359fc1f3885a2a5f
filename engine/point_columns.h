// Column converters of the report points: each continues the running
// CRC-16 over a decoded column (count values, big-endian) and writes the
// column's field into points 0..count-1.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/point.h"
#include "engine/point_area.h"

namespace qv {

// Sign-and-magnitude coordinate word (degrees x 10000000 + minutes x 100000) to degrees.
double CoordToDegrees(uint32_t word);

using ColumnConverter = uint16_t (*)(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);

uint16_t ColEvent(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColStatus(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColLatitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColLongitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColTime(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColAltitude(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColCourse7(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColSpeed(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColCounter1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColCounter2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColCounter3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColAn1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColAn2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColAn3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColOutputFlags(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColInputFlags(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColLls1(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColLls2(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColLls3(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
uint16_t ColRecord5(uint16_t crc, const uint8_t* column, QVDRV_Point_t* points, size_t count);
// 16-byte card records; writes the points only, the caller continues the CRC.
void ColRecord16(const uint8_t* column, QVDRV_Point_t* points, size_t count);

}  // namespace qv
