/*
 * Turns report points sent column by column into QVDRV_Point_t records. The page parsers hand a
 * PageForm to DecodePage, the short ones a card width and position width to DecodeShort. Both walk
 * kColumns in order: DecodeColumn unpacks a present column into a scratch buffer, then
 * ConvertColumn writes it into local points and carries the CRC on. Points reach the caller's area
 * only after all columns of their block have decoded. ParseAnsSmsRpt stands apart: it reads whole
 * records, point by point, through the same converters.
 */
#include "engine/point_pages.h"

#include <cstring>

#include "engine/byte_cursor.h"
#include "engine/crc.h"
#include "engine/engine_log.h"
#include "engine/point_coders.h"
#include "engine/point_columns.h"
#include "engine/profile_bit_map.h"
#include "engine/profile_rpt_fields.h"

namespace qv {
namespace {

enum class Coder : uint8_t { Repeats, Col8, Flags, Col16, Col24, Coord, Time, Card };

// Marks a column that no field-set bit can leave out. It is no byte index, so Present tests for it
// before indexing.
constexpr uint8_t kAlways = 0xFF;

// One column of a block: its raw width per point, its bit in the coding
// flags, its coder, the field-set bit that leaves it out, its converter.
struct Column {
  uint8_t number;
  uint8_t width;
  uint8_t codingBit;
  Coder coder;
  uint8_t fieldByte;
  uint8_t fieldMask;
  // Null for the card column; ConvertColumn picks that converter by width.
  ColumnConverter convert;
};

// Row order is the order of the columns in the data and in the CRC, so rows can't be moved. The
// coding bits don't follow it: counters 2 and 3 use bits 5 and 4 between rows with 15 and 14.
// fieldByte and fieldMask depend on the byte layout of QVDRV_RptFields_t.
constexpr Column kColumns[] = {
    {1, 1, 23, Coder::Repeats, kAlways, 0, ColEvent},
    {2, 1, 22, Coder::Repeats, kAlways, 0, ColStatus},
    {3, 4, 21, Coder::Coord, kAlways, 0, ColLatitude},
    {4, 4, 20, Coder::Coord, kAlways, 0, ColLongitude},
    {5, 4, 19, Coder::Time, kAlways, 0, ColTime},
    {6, 2, 18, Coder::Col16, 0, 0x01, ColAltitude},
    {7, 1, 17, Coder::Col8, 0, 0x02, ColCourse7},
    {8, 1, 16, Coder::Col8, kAlways, 0, ColSpeed},
    {9, 3, 15, Coder::Col24, 0, 0x04, ColCounter1},
    {10, 3, 5, Coder::Col24, 0, 0x08, ColCounter2},
    {11, 3, 4, Coder::Col24, 0, 0x10, ColCounter3},
    {12, 1, 14, Coder::Col8, 0, 0x20, ColAn3},
    {13, 1, 13, Coder::Col8, 0, 0x40, ColAn2},
    {14, 1, 12, Coder::Col8, 0, 0x80, ColAn1},
    {15, 1, 11, Coder::Flags, kAlways, 0, ColOutputFlags},
    {16, 1, 10, Coder::Flags, kAlways, 0, ColInputFlags},
    {17, 2, 9, Coder::Col16, 1, 0x01, ColLls3},
    {18, 2, 8, Coder::Col16, 1, 0x02, ColLls2},
    {19, 2, 7, Coder::Col16, 1, 0x04, ColLls1},
    {20, 0, 6, Coder::Card, 1, 0x08, nullptr},  // width by form
};

struct PageForm {
  bool v0;  // device type 0: 8-bit field set, 16-bit coding flags, no counters 2-3, LLS or card
  bool from32;
  bool counters23;
  size_t cardWidth;  // 0 none, 16 or 5
  // Position, field set and first block header: 2 + 1 + 5 = 8 for type 0, 2 + 4 + 6 = 12, or 14
  // with a 32-bit position.
  size_t minimum;
  const char* blockLog;  // also turns the PGP lines on
};

constexpr PageForm kFormV0{true, false, false, 0, 8, nullptr};
constexpr PageForm kFormM102{false, false, false, 16, 12, nullptr};
constexpr PageForm kFormStandard{false, false, true, 16, 12, "\n============= %d points ===============\n"};
constexpr PageForm kFormV5M103{false, false, true, 5, 12, "\n============= %d points  (V5_m103)==============\n"};
constexpr PageForm kFormV4M207{false, false, true, 5, 12, "\n============= %d points  (V4_m207)==============\n"};
constexpr PageForm kFormV5M104{false, true, true, 5, 14, "\n============= %d points  (V5_m104)==============\n"};

// Holds the widest column of a full block: 32 cards of 16 bytes fill all 512 bytes, 80 cards of 5
// bytes take 400. For type 0, 64 points of 4 bytes fill 256.
constexpr size_t kColumnRoom = 512;
constexpr size_t kColumnRoomV0 = 256;

bool InForm(const Column& c, const PageForm& form) {
  if (c.number == 10 || c.number == 11) return form.counters23;
  if (c.number >= 17) return !form.v0 && (c.coder != Coder::Card || form.cardWidth != 0);
  return true;
}

bool Present(const Column& c, const QVDRV_RptFields_t& fields) {
  return c.fieldByte == kAlways || !(profile_bits::ViewBytes(fields)[c.fieldByte] & c.fieldMask);
}

// Leaves count values of width bytes in column, or returns false when the data runs out or a coder
// returns null. The caller must ensure that count * width fits in room. Clearing the buffer first
// removes the previous column's bytes.
bool DecodeColumn(const Column& c, size_t width, bool coded, ByteCursor& cur, uint8_t* column, size_t room,
                  size_t count) {
  std::memset(column, 0, room);
  if (!coded) {
    const uint8_t* raw = cur.Take(count * width);
    if (!raw) return false;
    std::memcpy(column, raw, count * width);
    return true;
  }
  switch (c.coder) {
    case Coder::Repeats: return UnpackRepeats(column, cur, count) != nullptr;
    case Coder::Col8: return UnpackCol8(column, cur, count) != nullptr;
    case Coder::Flags: return UnpackFlagCol(column, cur, count) != nullptr;
    case Coder::Col16: return UnpackCol16(column, cur, count) != nullptr;
    case Coder::Col24: return UnpackCol24(column, cur, count) != nullptr;
    case Coder::Coord: return UnpackCoordCol(column, cur, count) != nullptr;
    case Coder::Time: return UnpackTimeCol(column, cur, count) != nullptr;
    case Coder::Card:
      return (width == 16 ? RepeatRecord16(column, cur, count) : RepeatRecord5(column, cur, count)) != nullptr;
  }
  return false;
}

// The card test comes first because that row has no converter. ColRecord16 doesn't continue the
// CRC, so it is run here over the decoded records.
uint16_t ConvertColumn(const Column& c, size_t width, uint16_t crc, const uint8_t* column, QVDRV_Point_t* points,
                       size_t count) {
  if (c.coder != Coder::Card) return c.convert(crc, column, points, count);
  if (width == 5) return ColRecord5(crc, column, points, count);
  ColRecord16(column, points, count);
  return Crc16Update(crc, column, count * width);
}

const uint8_t* DecodePage(const uint8_t* data, size_t length, QVDRV_PointArea_t& area, const PageForm& form) {
  if (!data || length < form.minimum) return nullptr;
  ByteCursor cur(data, length);
  const uint32_t from = form.from32 ? cur.Be32() : cur.Be16();
  const uint32_t fieldWord = form.v0 ? cur.U8() : cur.Be32();
  area.PageFrom = from;
  area.PageCount = 0;
  area.PageCrcError = 0;
  RptFieldsFromWord(area.PageFields, fieldWord);
  if (form.blockLog) EngineLog(" PGP: From=%d\n", int32_t(from));

  const size_t blockHeader = form.v0 ? 5 : 6;
  // A zero byte here means no points and no further block: the page succeeds with PageCount 0. The
  // minimum length guarantees that this byte exists.
  if (*cur.Peek(1) == 0) {
    if (form.blockLog) EngineLog(" PGP: num=NULL\n");
    cur.Skip(blockHeader);
    return cur.Result();
  }

  // Zeroed once for the page: the field set is fixed, so each block overwrites the same fields and
  // those of absent columns stay zero.
  QVDRV_Point_t block[kBlockPoints]{};
  uint8_t column[kColumnRoom];
  const size_t room = form.v0 ? kColumnRoomV0 : kColumnRoom;
  const bool card16 = form.cardWidth == 16 && !area.PageFields.NoRfid;
  const size_t limit = form.v0 ? kBlockPointsV0 : card16 ? kBlockPointsCard16 : kBlockPoints;
  for (;;) {
    const uint8_t* head = cur.Take(blockHeader);
    if (!head) return nullptr;
    const size_t count = head[0] & 0x7F;
    const uint16_t expected = GetBe16(head + 1);
    // Type 0 sends 16 flags; moving them to bits 23..8 lets the same codingBit numbers serve both
    // forms. Flags 0x8000 become 0x800000, so just column 1 is packed.
    const uint32_t coding = form.v0 ? uint32_t(GetBe16(head + 3)) << 8 : GetBe24(head + 3);
    // The 7-bit count can reach 127, so it is checked against the buffers and the room left in
    // PointList before a column is decoded.
    if (count > limit || area.PageCount + count > kPagePoints) return nullptr;

    uint16_t crc = 0;
    for (const Column& c : kColumns) {
      if (!InForm(c, form) || !Present(c, area.PageFields)) continue;
      const size_t width = c.coder == Coder::Card ? form.cardWidth : c.width;
      if (!DecodeColumn(c, width, (coding >> c.codingBit) & 1, cur, column, room, count)) return nullptr;
      crc = ConvertColumn(c, width, crc, column, block, count);
    }
    if (form.blockLog) EngineLog(form.blockLog, int(count));
    // Copying only complete blocks means that a failure in a later one leaves the earlier points
    // and a PageCount that matches them.
    std::memcpy(area.PointList + area.PageCount, block, count * sizeof(QVDRV_Point_t));
    area.PageCount = uint16_t(area.PageCount + count);
    // A mismatch doesn't stop the decode: the points stay, and the flag remains set for the rest
    // of the page.
    if (crc != expected) area.PageCrcError = 1;
    if (!(head[0] & 0x80)) break;
  }
  return cur.Result();
}

constexpr size_t kShortPoints = 7;

// In the header word, bit 31 says that the card column is packed, bits 30..28 hold the count and
// bits 27..0 the field set: 0xB0000000 gives three points and a packed card column. The other
// columns are raw. InForm isn't consulted, so the field set alone decides which columns are
// present.
const uint8_t* DecodeShort(const uint8_t* data, size_t length, QVDRV_Device_t& device, size_t cardWidth, bool from32,
                           const char* log) {
  if (!data || length < (from32 ? 8u : 6u)) return nullptr;
  QVDRV_PointArea_t& area = device.Points;
  ByteCursor cur(data, length);
  const uint32_t from = from32 ? cur.Be32() : cur.Be16();
  const uint32_t word = cur.Be32();
  const size_t n = (word >> 28) & 7;
  const bool oneCard = (word >> 31) != 0;
  area.PageFrom = from;
  area.PageCrcError = 0;
  area.PageCount = 0;
  RptFieldsFromWord(area.PageFields, word & 0x0FFFFFFF);
  // Stored before the columns are read, so it holds the count even if decoding then fails and
  // PageCount stays 0.
  device.HwInfo.UnreadCount = int32_t(n);
  if (n == 0) return cur.Result();

  QVDRV_Point_t points[kShortPoints]{};
  uint8_t column[kShortPoints * 16];
  uint16_t crc = 0;  // computed on the way, not compared
  for (const Column& c : kColumns) {
    if (!Present(c, area.PageFields)) continue;
    const size_t width = c.coder == Coder::Card ? cardWidth : c.width;
    const bool coded = c.coder == Coder::Card && oneCard;
    if (!DecodeColumn(c, width, coded, cur, column, sizeof column, n)) return nullptr;
    crc = ConvertColumn(c, width, crc, column, points, n);
  }
  std::memcpy(area.PointList, points, n * sizeof(QVDRV_Point_t));
  area.PageCount = uint16_t(n);
  EngineLog(log, int(n));
  return cur.Result();
}

constexpr size_t kSmsRecord = 26;

}  // namespace

const uint8_t* ParsePoints_V0(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormV0);
}

const uint8_t* ParsePoints_m102(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormM102);
}

const uint8_t* ParsePoints(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormStandard);
}

const uint8_t* ParsePoints_V5_m103(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormV5M103);
}

const uint8_t* ParsePoints_V4_m207(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormV4M207);
}

const uint8_t* ParsePoints_V5_m104(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  return DecodePage(data, length, area, kFormV5M104);
}

const uint8_t* ParsePts_1_7(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  return DecodeShort(data, length, device, 16, false, "\n============= %d points (1_7) ===============\n");
}

const uint8_t* ParsePts_1_7_V5_m103(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  return DecodeShort(data, length, device, 5, false, "\n============= %d points (1_7_V5_103) ===============\n");
}

const uint8_t* ParsePts_1_7_V4_m207(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  return DecodeShort(data, length, device, 5, false, "\n============= %d points (1_7_V4_207) ===============\n");
}

const uint8_t* ParsePts_1_7_V5_m104(const uint8_t* data, size_t length, QVDRV_Device_t& device) {
  return DecodeShort(data, length, device, 5, true, "\n============= %d points (1_7_V5_104) ===============\n");
}

// Sets only PageCount and the points; PageFrom, PageFields and PageCrcError keep their earlier
// values.
const uint8_t* ParseAnsSmsRpt(const uint8_t* data, size_t length, QVDRV_PointArea_t& area) {
  ByteCursor cur(data, length);
  const uint8_t* head = cur.Take(1);
  if (!head) return nullptr;
  area.PageCount = 0;
  for (size_t i = 0; i < head[0]; ++i) {
    const uint8_t* r = cur.Take(kSmsRecord);
    if (!r) return nullptr;
    QVDRV_Point_t& p = area.PointList[area.PageCount];
    p = QVDRV_Point_t{};
    // The offsets add up the raw widths of columns 1 to 9 and 12 to 16, 26 bytes in all. Each
    // converter gets a count of 1, and its CRC is dropped.
    ColEvent(0, r, &p, 1);
    ColStatus(0, r + 1, &p, 1);
    ColLatitude(0, r + 2, &p, 1);
    ColLongitude(0, r + 6, &p, 1);
    ColTime(0, r + 10, &p, 1);
    ColAltitude(0, r + 14, &p, 1);
    ColCourse7(0, r + 16, &p, 1);
    ColSpeed(0, r + 17, &p, 1);
    ColCounter1(0, r + 18, &p, 1);
    ColAn3(0, r + 21, &p, 1);
    ColAn2(0, r + 22, &p, 1);
    ColAn1(0, r + 23, &p, 1);
    ColOutputFlags(0, r + 24, &p, 1);
    ColInputFlags(0, r + 25, &p, 1);
    ++area.PageCount;
  }
  return cur.Result();
}

}  // namespace qv
