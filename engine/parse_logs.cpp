/*
 * Decodes the two logs and the call history, which share a head of status and 16-bit length.
 * CheckHead judges that head first: a refused answer is stepped over and noted in RefusedMask, an
 * accepted one is read again from its start by the caller. The stored log or history is touched
 * only after its header and records are known to be present, so a short answer leaves the previous
 * contents in place.
 */
#include "engine/parse_logs.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_cursor.h"
#include "engine/crc.h"
#include "engine/device_time.h"

namespace qv {
namespace {

constexpr uint8_t kRefusingStatus = 1;  // statuses above it refuse

// Status and length of what follows them; the length must be present.
// Returns the position behind a refused answer, or data itself to go on.
const uint8_t* CheckHead(const uint8_t* data, size_t length, QVDRV_Device_t& device, uint32_t refusedBit,
                         bool& refused) {
  ByteCursor cur(data, length);
  const uint8_t* head = cur.Take(3);
  // The announced bytes must be present even when the answer is refused, because the walk goes on
  // behind them: status 2 with length 5 moves it 8 bytes.
  if (!head || !cur.Skip(GetBe16(head + 1))) return nullptr;
  refused = head[0] > kRefusingStatus;
  if (refused) device.RefusedMask |= refusedBit;
  return refused ? cur.Result() : data;
}

// One body serves both logs; the record size and room come from the area type.
template <typename Area>
const uint8_t* ParseLog(const uint8_t* data, size_t length, QVDRV_Device_t& device, Area& log, uint32_t refusedBit) {
  bool refused = false;
  const uint8_t* r = CheckHead(data, length, device, refusedBit, refused);
  if (!r || refused) return r;
  ByteCursor cur(data, length);
  cur.Skip(3);
  const uint8_t* head = cur.Take(8);
  if (!head) return nullptr;
  const size_t count = GetBe16(head + 6);
  // Space for one record is consumed even for a count of 0. All announced records are taken,
  // including those that will not be stored, so the result points behind the whole answer.
  const uint8_t* records = cur.Take(std::max<size_t>(count, 1) * Area::kRecordSize);
  if (!records) return nullptr;
  log.Word1 = GetBe16(head);
  log.Word2 = GetBe16(head + 2);
  // The answer carries only the low half of the position; the high half is kept.
  log.ReadPos = (log.ReadPos & 0xFFFF0000u) | GetBe16(head + 4);
  const size_t kept = std::min<size_t>(count, Area::kRoom);
  log.Count = uint16_t(kept);
  std::memcpy(log.Records, records, kept * Area::kRecordSize);
  return cur.Result();
}

}  // namespace

const uint8_t* ParseGetHdlcLog(const uint8_t* data, size_t length, QVDRV_Device_t& device, QVDRV_HdlcLog_t& log) {
  return ParseLog(data, length, device, log, kGetHdlcLogRefused);
}

const uint8_t* ParseGetGsmLog(const uint8_t* data, size_t length, QVDRV_Device_t& device, QVDRV_GsmLog_t& log) {
  return ParseLog(data, length, device, log, kGetGsmLogRefused);
}

void ParseCallRecord(const uint8_t* record, QVDRV_CallRec_t& call) {
  const uint16_t w = GetBe16(record);
  call.Value = uint16_t((call.Value & 0xF000) | (w & 0x0FFF));
  // Clears bits 0, 1, 3 and 4, which are set anew below, and keeps the rest. A word of 0xA123
  // gives value 0x123 and flags 0 and 3.
  uint8_t flags = uint8_t(call.Flags & 0xE4);
  flags |= uint8_t((w >> 15) & 1);
  flags |= uint8_t(((w >> 14) & 1) << 1);
  flags |= uint8_t(((w >> 13) & 1) << 3);
  // The CRC runs over the whole record, its check included, and is then zero for an intact one. A
  // damaged record is still decoded, just without this flag.
  if (Crc8(record, kCallRecordSize) == 0) flags |= 0x10;
  call.Flags = flags;
  SecsToDate(GetBe32(record + 2), call.Time);
  std::memcpy(call.Number, record + 6, sizeof call.Number);
}

const uint8_t* ParseGetCallHst(QVDRV_CallHist_t& history, size_t length, const uint8_t* data, QVDRV_Device_t& device) {
  bool refused = false;
  const uint8_t* r = CheckHead(data, length, device, kGetCallHstRefused, refused);
  if (!r || refused) return r;
  ByteCursor cur(data, length);
  cur.Skip(3);
  const uint8_t* head = cur.Take(2);
  if (!head) return nullptr;
  const size_t count = head[0];
  const uint8_t* records = cur.Take(std::max<size_t>(count, 1) * kCallRecordSize);
  if (!records) return nullptr;
  constexpr size_t kRoom = sizeof history.Records / sizeof history.Records[0];
  const size_t kept = std::min(count, kRoom);
  history.Count = uint8_t(kept);
  history.AnswerByte = head[1];
  // With a count of 0 the one record sent is decoded into slot 0, while Count stays 0.
  for (size_t i = 0; i < std::max<size_t>(kept, 1); ++i)
    ParseCallRecord(records + i * kCallRecordSize, history.Records[i]);
  return cur.Result();
}

}  // namespace qv
