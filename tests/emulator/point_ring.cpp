/*
 * Keeps report points in a circular store with one write and two read positions, and turns a run
 * of points into a page of column-wise blocks. EncodePointsPage writes the page head, then asks
 * EncodeBlock for one block after another and shrinks a block that would overrun the byte budget.
 * EncodeBlock walks the column table, lays out each column big-endian and lets Code replace it by
 * a coded form where one applies. The CRC covers the uncoded values, so it checks what a reader
 * has after decoding. PageFormFor chooses the columns and widths from the device type and
 * firmware.
 */
#include "emulator/point_ring.h"

#include <algorithm>
#include <functional>

#include "emulator/byte_writer.h"
#include "engine/crc.h"

namespace qv::emu {
namespace {

enum class Coder { Repeats, Col8, Flags, Col16, Col24, Coord, Time, Card };

// No field-set bit leaves such a column out; Present tests for this value before it shifts, as a
// shift by -1 is undefined.
constexpr int kAlways = -1;

struct Column {
  int number;
  size_t width;  // 0: the card width of the form
  // Bit set in the block's coding flags when the column went coded; a clear bit means raw values.
  int codingBit;
  Coder coder;
  int fieldBit;  // bit of the field-set word that leaves the column out
  std::function<uint32_t(const EmuPoint&)> value;
};

// EncodeBlock sends the columns in the order of these rows. The coding bits do not follow that
// order: columns 10 and 11 use bits 5 and 4, below the card's bit 6. The card row has no value
// function because its bytes are copied as they are.
const std::vector<Column>& Columns() {
  static const std::vector<Column> kColumns = {
      {1, 1, 23, Coder::Repeats, kAlways, [](const EmuPoint& p) { return uint32_t(p.event); }},
      {2, 1, 22, Coder::Repeats, kAlways, [](const EmuPoint& p) { return uint32_t(p.status); }},
      {3, 4, 21, Coder::Coord, kAlways, [](const EmuPoint& p) { return CoordWord(p.latitude); }},
      {4, 4, 20, Coder::Coord, kAlways, [](const EmuPoint& p) { return CoordWord(p.longitude); }},
      {5, 4, 19, Coder::Time, kAlways, [](const EmuPoint& p) { return p.seconds; }},
      {6, 2, 18, Coder::Col16, 0, [](const EmuPoint& p) { return uint32_t(p.altitudeWord); }},
      {7, 1, 17, Coder::Col8, 1, [](const EmuPoint& p) { return uint32_t(p.courseHalf); }},
      {8, 1, 16, Coder::Col8, kAlways, [](const EmuPoint& p) { return uint32_t(p.speed); }},
      {9, 3, 15, Coder::Col24, 2, [](const EmuPoint& p) { return p.counters[0]; }},
      {10, 3, 5, Coder::Col24, 12, [](const EmuPoint& p) { return p.counters[1]; }},
      {11, 3, 4, Coder::Col24, 13, [](const EmuPoint& p) { return p.counters[2]; }},
      {12, 1, 14, Coder::Col8, 3, [](const EmuPoint& p) { return uint32_t(p.an3); }},
      {13, 1, 13, Coder::Col8, 4, [](const EmuPoint& p) { return uint32_t(p.an2); }},
      {14, 1, 12, Coder::Col8, 5, [](const EmuPoint& p) { return uint32_t(p.an1); }},
      {15, 1, 11, Coder::Flags, kAlways, [](const EmuPoint& p) { return uint32_t(p.outputs); }},
      {16, 1, 10, Coder::Flags, kAlways, [](const EmuPoint& p) { return uint32_t(p.inputs); }},
      {17, 2, 9, Coder::Col16, 8, [](const EmuPoint& p) { return uint32_t(p.lls3); }},
      {18, 2, 8, Coder::Col16, 9, [](const EmuPoint& p) { return uint32_t(p.lls2); }},
      {19, 2, 7, Coder::Col16, 10, [](const EmuPoint& p) { return uint32_t(p.lls1); }},
      {20, 0, 6, Coder::Card, 11, nullptr},
  };
  return kColumns;
}

bool InForm(const Column& c, const PageForm& form) {
  if (c.number == 10 || c.number == 11) return form.counters23;
  if (c.number >= 17) return !form.v0 && (c.coder != Coder::Card || form.cardWidth != 0);
  return true;
}

// A set bit omits the column, so field set 0 sends all columns of the form and 0x800 (bit 11)
// leaves out the card.
bool Present(const Column& c, uint32_t fieldSet) { return c.fieldBit == kAlways || !((fieldSet >> c.fieldBit) & 1); }

// Highest byte first: 0x1234 at width 2 gives 12 34. The width may not exceed 4, as v has 32 bits
// to shift.
void PutBe(Bytes& out, uint32_t v, size_t width) {
  for (size_t i = width; i-- > 0;) out.push_back(uint8_t(v >> (8 * i)));
}

// Runs of k >= 2 equal bytes go as the byte twice and k - 2.
void Repeats(Bytes& out, const uint8_t* v, size_t n) {
  for (size_t i = 0; i < n;) {
    // A run ends at 257 bytes so that k - 2 fits one byte. The bytes 5 5 5 7 become 5 5 1 7, while
    // a mere pair 5 5 grows to 5 5 0.
    size_t k = 1;
    while (i + k < n && v[i + k] == v[i] && k < 257) ++k;
    out.push_back(v[i]);
    if (k >= 2) {
      out.push_back(v[i]);
      out.push_back(uint8_t(k - 2));
    }
    i += k;
  }
}

// A column of 4-byte values as its first value and the deltas between them.
struct DeltaCoding {
  uint8_t constantMark;  // sent instead of the deltas when every value is the first
  bool signedValues;
  int64_t lowest, highest;  // the deltas that fit
  size_t deltaWidth;
};
constexpr DeltaCoding kCoordDeltas{0x03, true, -32768, 32767, 2};  // signed 16-bit deltas
constexpr DeltaCoding kTimeDeltas{0x04, false, 0, 255, 1};         // one-byte deltas

// Returns false at the first delta that does not fit and leaves out half filled, so the caller
// must drop out then; EncodeBlock appends it only on success.
template <typename At>
bool Deltas(Bytes& out, At at, size_t n, bool constant, const DeltaCoding& coding) {
  // Coordinates are widened as signed numbers, so a step from 1 to -1 is -2. Times are widened
  // unsigned; a step back in time is negative and falls below their lowest delta of 0.
  const auto value = [&](size_t i) { return coding.signedValues ? int64_t(int32_t(at(i))) : int64_t(at(i)); };
  PutBe(out, at(0), 4);
  if (constant) {
    out.push_back(coding.constantMark);
    return true;
  }
  out.push_back(0x01);
  for (size_t i = 1; i < n; ++i) {
    const int64_t d = value(i) - value(i - 1);
    if (d < coding.lowest || d > coding.highest) return false;
    PutBe(out, uint32_t(d), coding.deltaWidth);
  }
  return true;
}

// The coded form of a column, or false to send it raw.
bool Code(const Column& c, const Bytes& raw, size_t width, size_t n, Bytes& out) {
  auto at = [&](size_t i) {
    uint32_t v = 0;
    for (size_t j = 0; j < width; ++j) v = v << 8 | raw[i * width + j];
    return v;
  };
  // Whole records are compared with the first one; a single point therefore counts as constant.
  bool constant = true;
  for (size_t i = 1; i < n && constant; ++i)
    constant = std::equal(raw.begin() + long(i * width), raw.begin() + long((i + 1) * width), raw.begin());
  switch (c.coder) {
    case Coder::Repeats: Repeats(out, raw.data(), n); return true;
    case Coder::Col8:
    case Coder::Flags:
      if (constant) {
        out.push_back(0x80);
        out.push_back(raw[0]);
      } else {
        out.push_back(c.coder == Coder::Col8 ? 0x02 : 0x20);
        Repeats(out, raw.data(), n);
      }
      return true;
    case Coder::Col16:
    case Coder::Col24:
      // There is no delta form for these widths: one differing value sends the whole column raw.
      if (!constant) return false;
      PutBe(out, at(0), width);
      out.push_back(c.coder == Coder::Col16 ? 0x02 : 0x03);
      return true;
    case Coder::Coord: return Deltas(out, at, n, constant, kCoordDeltas);
    case Coder::Time: return Deltas(out, at, n, constant, kTimeDeltas);
    case Coder::Card:
      if (!constant) return false;
      out.insert(out.end(), raw.begin(), raw.begin() + long(width));
      out.push_back(0);  // the byte behind the record
      return true;
  }
  return false;
}

// Block layout: point count, CRC-16, coding flags, then the columns. The count must stay below
// 128, because EncodePointsPage uses its top bit.
Bytes EncodeBlock(const PageForm& form, uint32_t fieldSet, const EmuPoint* points, size_t n, PointCoding coding) {
  Bytes body;
  Bytes decoded;  // what the CRC covers
  uint32_t flags = 0;
  for (const Column& c : Columns()) {
    if (!InForm(c, form) || !Present(c, fieldSet)) continue;
    const size_t width = c.coder == Coder::Card ? form.cardWidth : c.width;
    Bytes raw;
    for (size_t i = 0; i < n; ++i) {
      if (c.coder == Coder::Card)
        raw.insert(raw.end(), points[i].card.begin(), points[i].card.begin() + long(width));
      else
        PutBe(raw, c.value(points[i]), width);
    }
    decoded.insert(decoded.end(), raw.begin(), raw.end());
    Bytes coded;
    if (coding == PointCoding::Compressed && Code(c, raw, width, n, coded)) {
      flags |= 1u << c.codingBit;
      body.insert(body.end(), coded.begin(), coded.end());
    } else {
      body.insert(body.end(), raw.begin(), raw.end());
    }
  }
  Bytes block;
  ByteWriter w{block};
  w.U8(uint32_t(n)).Be16(Crc16(decoded.data(), decoded.size()));
  // The short form keeps flag bits 8 to 23. The columns with lower bits (10, 11, 19 and 20) are
  // not in the form PageFormFor gives for type 0, so no flag is lost.
  if (form.v0)
    w.Be16(flags >> 8);
  else
    w.Be24(flags);
  block.insert(block.end(), body.begin(), body.end());
  return block;
}

}  // namespace

// Equal read and write positions mean an empty ring, so a ring of 4 holds at most 3 unread points.
// A read position that the write position catches up with moves on by one; the two are pushed
// separately.
void PointRing::Record(const EmuPoint& point) {
  slots_[write_] = point;
  write_ = (write_ + 1) % capacity_;
  if (write_ == read_) read_ = (read_ + 1) % capacity_;
  if (write_ == read2_) read2_ = (read2_ + 1) % capacity_;
}

// The start is not compared with the read positions, so acknowledged points can be taken again
// while their slots last.
std::vector<EmuPoint> PointRing::Take(uint32_t from, size_t max) const {
  std::vector<EmuPoint> out;
  for (uint32_t pos = from % capacity_; pos != write_ && out.size() < max; pos = (pos + 1) % capacity_) {
    const auto it = slots_.find(pos);
    // A slot never filled since the last Restart ends the run, so the points returned are
    // consecutive.
    if (it == slots_.end()) break;
    out.push_back(it->second);
  }
  return out;
}

// Accepts any position inside the ring, forward or back; one at or beyond the capacity changes
// nothing.
void PointRing::Acknowledge(uint32_t pointer) {
  if (pointer < capacity_) read_ = pointer;
}

void PointRing::AcknowledgeAux(uint32_t pointer) {
  if (pointer < capacity_) read2_ = pointer;
}

void PointRing::Restart(uint32_t position) {
  // Without this, Take could still return points from before the restart.
  slots_.clear();
  read_ = read2_ = write_ = position % capacity_;
}

// The first matching branch wins, so the firmware tests at the end never see types 0, 3, 4 or 6. A
// model that matches none, such as type 5 with firmware 102 outside the two variants, keeps the
// defaults of PageForm.
PageForm PageFormFor(const EmulatorConfig& config) {
  const uint8_t t = config.devType;
  const uint32_t fw = config.fw;
  const bool variant10 = config.variant == Variant::Variant10 || config.variant == Variant::Variant10F3;
  PageForm f;
  if (t == 0) {
    f.v0 = true;
    f.counters23 = false;
    f.cardWidth = 0;
  } else if ((t == 3 && fw < 103) || (t == 4 && fw <= 102)) {
    f.counters23 = false;
  } else if (t == 3 || (t == 4 && fw <= 206)) {
    // every column, 16-byte cards
  } else if (t == 4) {
    f.cardWidth = 5;
  } else if (t == 6) {
    f.header32 = true;
    f.cardWidth = 5;
  } else if ((t == 5 && variant10) || fw >= 104) {
    f.header32 = true;
    f.rawAllowed = true;
    f.cardWidth = 5;
  } else if (fw == 103) {
    f.cardWidth = 5;
  }
  return f;
}

Bytes EncodePointsPage(const PageForm& form, uint32_t header, uint32_t from, uint32_t fieldSet,
                       const std::vector<EmuPoint>& points, PointCoding coding, size_t budget, size_t& taken) {
  Bytes page;
  ByteWriter w{page};
  if (form.header32) {
    w.Be32(header).Be32(from).Be32(fieldSet);
  } else {
    w.Be16(header).Be16(from);
    if (form.v0)
      w.U8(fieldSet);
    else
      w.Be32(fieldSet);
  }
  const uint32_t fields = form.v0 ? fieldSet & 0xFF : fieldSet;
  // The 16-byte card lowers the block limit only if it is really sent; with bit 11 set the limit
  // is 80 again.
  const bool card16 = form.cardWidth == 16 && !((fields >> 11) & 1);
  const size_t limit = form.v0 ? 64 : card16 ? 32 : 80;
  const size_t total = std::min<size_t>(points.size(), 512);

  std::vector<Bytes> blocks;
  // The page head counts against the budget too.
  size_t size = page.size();
  taken = 0;
  while (taken < total) {
    size_t n = std::min(limit, total - taken);
    Bytes block = EncodeBlock(form, fields, points.data() + taken, n, coding);
    while (n > 0 && size + block.size() > budget) {
      // A block too big is encoded anew with fewer points, since its coded size cannot be scaled:
      // 80, 60, 45, 33 and so on down to 4, then one less each time. Once a block fits, the outer
      // loop tries another with the points left.
      n = n > 4 ? n * 3 / 4 : n - 1;
      block = n ? EncodeBlock(form, fields, points.data() + taken, n, coding) : Bytes{};
    }
    if (n == 0) break;
    size += block.size();
    taken += n;
    blocks.push_back(std::move(block));
  }
  if (blocks.empty()) {
    w.U8(0).Be16(0);  // no points: one empty block header
    if (form.v0)
      w.Be16(0);
    else
      w.Be24(0);
    return page;
  }
  for (size_t i = 0; i < blocks.size(); ++i) {
    // The top bit of the count says that another block follows.
    if (i + 1 < blocks.size()) blocks[i][0] |= 0x80;
    page.insert(page.end(), blocks[i].begin(), blocks[i].end());
  }
  return page;
}

}  // namespace qv::emu
