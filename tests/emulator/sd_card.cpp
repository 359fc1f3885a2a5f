/*
 * Answers the photo browser's requests from a map of pictures keyed by folder and date-time.
 * RequestSize must accept a request before Answer reads it, as Answer gets no length. The public
 * fields choose faults, and the busy and zero-length counters run down as chunk requests use them
 * up.
 */
#include "emulator/sd_card.h"

#include <algorithm>

#include "emulator/byte_writer.h"
#include "engine/byte_order.h"

namespace qv::emu {
namespace {

constexpr uint8_t kReady = 3;
constexpr uint8_t kBusy = 4;
constexpr uint8_t kError = 6;
constexpr size_t kMapBytes = 48;
// One bit per 12 seconds: 7200 slots a day.
constexpr size_t kSlotBytes = 900;

SdCard::When WhenOf(const QVDRV_DateTime_t& t) { return {t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second}; }

}  // namespace

void SdCard::Add(int folder, const QVDRV_DateTime_t& when, Bytes bytes) {
  pictures[{folder, WhenOf(when)}] = std::move(bytes);
}

size_t SdCard::RequestSize(const uint8_t* args, size_t n) {
  if (n < 1) return 0;
  const size_t size = args[0] == 0x70 ? 9 : 6;
  return size <= n ? size : 0;
}

bool SdCard::Answer(const uint8_t* args, Bytes& answer) {
  ByteWriter w{answer};
  const uint8_t kind = args[0];
  if (kind == 0x30) {
    const int year = GetBe16(args + 1);
    w.U8(kind).U8(unreadable ? kError : kReady);
    for (int folder = 0; folder < 4; ++folder) {
      uint8_t map[kMapBytes] = {};
      for (const auto& [key, bytes] : pictures) {
        const auto& [y, month, day, h, m, s] = key.second;
        if (key.first != folder || y != year) continue;
        // Four bytes per month, first day in the top bit: 10 March sets 0x40 in byte 9.
        map[(month - 1) * 4 + (day - 1) / 8] |= uint8_t(0x80 >> ((day - 1) % 8));
      }
      w.Raw(map, kMapBytes);
    }
    return true;
  }
  if (kind == 0x40) {
    const int folder = args[1];
    QVDRV_DateTime_t date{};
    SecsToDate(GetBe32(args + 2), date);
    uint8_t slots[kSlotBytes] = {};
    // The year of the request is not looked at: the browser sends its walk's.
    for (const auto& [key, bytes] : pictures) {
      const auto& [y, month, day, h, m, s] = key.second;
      // A picture whose second is no multiple of 12 has no slot and is left out.
      if (key.first != folder || month != date.Month || day != date.Day || s % 12) continue;
      // 01:02:24 gives 62 * 5 + 2 = 312, the top bit of byte 39.
      const int slot = (h * 60 + m) * 5 + s / 12;
      slots[slot / 8] |= uint8_t(0x80 >> (slot % 8));
    }
    w.U8(kind).U8(unreadable ? kError : kReady).Raw(slots, kSlotBytes);
    return true;
  }
  if (kind != 0x70) return false;
  ++chunkRequests;
  const int folder = args[1];
  QVDRV_DateTime_t when{};
  SecsToDate(GetBe32(args + 2), when);
  const uint32_t offset = uint32_t(args[6]) << 16 | uint32_t(args[7]) << 8 | args[8];
  uint8_t state = kReady;
  const auto it = pictures.find({folder, WhenOf(when)});
  const Bytes* picture = it == pictures.end() ? nullptr : &it->second;
  size_t length = 0;
  // A missing picture fails before the counters are touched. An offset at or past the end is
  // answered as ready with no bytes.
  if (chunkError || !picture) {
    state = kError;
  } else if (busyAnswers > 0) {
    --busyAnswers;
    state = kBusy;
  } else if (zeroLengthChunks > 0) {
    --zeroLengthChunks;
  } else if (offset < picture->size()) {
    length = std::min(chunkSize, picture->size() - offset);
  }
  const uint32_t total = picture ? uint32_t(picture->size()) : 0;
  // Bit 30 is ready, bits 13 to 29 the offset, bits 1 to 12 the length, bit 0 the total's bit 16;
  // a total of 70000 sends 1 here and 0x1170 below. A chunkSize above 4095 would not fit the
  // length.
  const uint32_t word = uint32_t(state == kReady ? 1 : 0) << 30 | (offset & 0x1FFFF) << 13 |
                        uint32_t(length & 0xFFF) << 1 | (total >> 16 & 1);
  w.U8(kind).U8(state).Be32(word).Be16(uint16_t(total)).U8(0);
  if (length) w.Raw(picture->data() + offset, length);
  return true;
}

}  // namespace qv::emu
