// The HDLC and GSM logs and the call history: layouts, refusals and rooms.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/crc.h"
#include "engine/parse_logs.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

// All cases share the fixture's freshly initialised context, so a value left by one answer is
// still there for the next one in the same test.
struct ParseLogs : ParseFixture {};

// Status, length, words 0x0102 0x0304 0x0506, count and records of size bytes.
Wire LogAnswer(uint8_t status, uint16_t count, size_t size, size_t records) {
  Wire w;
  // The length counts only what follows it: three words and the count make 8 bytes, then the
  // records. With status and length in front, the first record starts at offset 11.
  w.U8(status).Be16(uint32_t(8 + records * size)).Be16(0x0102).Be16(0x0304).Be16(0x0506).Be16(count);
  // The bytes count up across record borders, so byte b of record r holds r * size + b, cut to 8
  // bits.
  for (size_t i = 0; i < records * size; ++i) w.U8(uint8_t(i));
  return w;
}

TEST_F(ParseLogs, HdlcLogRecordsAndHeader) {
  // Only the low half of ReadPos comes from the answer, here 0x0506. The high half must survive
  // the call, which the 0xAAAA shows.
  ctx->HdlcLog.ReadPos = 0xAAAA0000;
  const Wire w = LogAnswer(1, 3, 4, 3);
  EXPECT_EQ(ParseGetHdlcLog(w.Data(), w.Size(), device, ctx->HdlcLog), w.Data() + 23);
  EXPECT_EQ(ctx->HdlcLog.Word1, 0x0102);
  EXPECT_EQ(ctx->HdlcLog.Word2, 0x0304);
  EXPECT_EQ(ctx->HdlcLog.ReadPos, 0xAAAA0506u);
  EXPECT_EQ(ctx->HdlcLog.Count, 3);
  EXPECT_EQ(ctx->HdlcLog.Records[2][3], 11);
}

TEST_F(ParseLogs, CountZeroStillConsumesOneRecordsRoom) {
  // Count 0 still steps over one record: 11 + 4 = 15 for HDLC and 11 + 5 = 16 for GSM.
  const Wire hdlc = LogAnswer(0, 0, 4, 1);
  EXPECT_EQ(ParseGetHdlcLog(hdlc.Data(), hdlc.Size(), device, ctx->HdlcLog), hdlc.Data() + 15);
  const Wire gsm = LogAnswer(0, 0, 5, 1);
  EXPECT_EQ(ParseGetGsmLog(gsm.Data(), gsm.Size(), device, ctx->GsmLog), gsm.Data() + 16);
  EXPECT_EQ(ctx->GsmLog.Count, 0);
}

TEST_F(ParseLogs, MoreRecordsThanTheRoomAreSkipped) {
  // The stored count is cut to the 256 records that fit, yet the returned pointer lies behind all
  // 300. Otherwise the next item would be read from the middle of the log.
  const Wire hdlc = LogAnswer(0, 300, 4, 300);
  EXPECT_EQ(ParseGetHdlcLog(hdlc.Data(), hdlc.Size(), device, ctx->HdlcLog), hdlc.Data() + hdlc.Size());
  EXPECT_EQ(ctx->HdlcLog.Count, 256);
  EXPECT_EQ(ctx->HdlcLog.Records[255][3], uint8_t(255 * 4 + 3));

  const Wire gsm = LogAnswer(0, 500, 5, 500);
  EXPECT_EQ(ParseGetGsmLog(gsm.Data(), gsm.Size(), device, ctx->GsmLog), gsm.Data() + gsm.Size());
  EXPECT_EQ(ctx->GsmLog.Count, 411);
}

TEST_F(ParseLogs, RecordsMissingOrRefused) {
  // Count says 4 but 3 records are present, so the parser returns null and Count stays 0.
  const Wire shortLog = LogAnswer(0, 4, 4, 3);
  EXPECT_EQ(ParseGetHdlcLog(shortLog.Data(), shortLog.Size(), device, ctx->HdlcLog), nullptr);
  EXPECT_EQ(ctx->HdlcLog.Count, 0);

  // Status 2 is a refusal: it sets the mask bit and the item is skipped by its length, 3 + 8 + 20
  // = 31 bytes. One byte less is null even with that status.
  const Wire refused = LogAnswer(2, 4, 5, 4);
  EXPECT_EQ(ParseGetGsmLog(refused.Data(), refused.Size(), device, ctx->GsmLog), refused.Data() + refused.Size());
  EXPECT_EQ(device.RefusedMask, kGetGsmLogRefused);
  EXPECT_EQ(ParseGetHdlcLog(refused.Data(), refused.Size() - 1, device, ctx->HdlcLog), nullptr);
  EXPECT_EQ(ParseGetHdlcLog(refused.Data(), 2, device, ctx->HdlcLog), nullptr);
}

// One call record: flags in bits 15, 14, 13, a 12-bit number, the start time,
// the number and its CRC-8.
Wire CallRecord(uint16_t word, uint32_t secs, bool goodCrc) {
  Wire w;
  w.Be16(word).Be32(secs).Raw({0xFF, 0xFF, 0xFF, 0xF1, 0x23, 0x45, 0x67, 0x89});
  // The CRC covers all 14 bytes before it, the flag word and time included, which makes a record
  // 15 bytes long.
  const uint8_t crc = Crc8(w.Data(), 14);
  return w.U8(goodCrc ? crc : uint8_t(crc ^ 1));
}

TEST_F(ParseLogs, CallHistory) {
  Wire w;
  w.U8(0).Be16(2 + 30).U8(2).U8(0x5A);
  // 0xA123 has bits 15 and 13 and value 0x123; 0x4FFF has bit 14 and value 0xFFF. The first time
  // is one day and 01:01:01 after the zero point, giving day 29.
  w.Append(CallRecord(0xA123, 86400 + 3661, true).bytes).Append(CallRecord(0x4FFF, 0, false).bytes);
  QVDRV_CallHist_t& h = ctx->CallHist;
  h.Records[0].Flags = 0xE4;  // bits 2, 5-7 are kept
  EXPECT_EQ(ParseGetCallHst(h, w.Size(), w.Data(), device), w.Data() + 35);
  EXPECT_EQ(h.Count, 2);
  EXPECT_EQ(h.AnswerByte, 0x5A);
  EXPECT_EQ(h.Records[0].Value, 0x123);
  // Bits 15 and 13 and the good CRC add 0x01, 0x08 and 0x10 to the bits kept from before.
  EXPECT_EQ(h.Records[0].Flags, 0xE4 | 0x01 | 0x08 | 0x10);
  EXPECT_EQ(h.Records[0].Time.Day, 29);
  EXPECT_EQ(h.Records[0].Time.Hour, 1);
  EXPECT_EQ(h.Records[0].Time.Second, 1);
  EXPECT_EQ(h.Records[0].Number[7], 0x89);
  EXPECT_EQ(h.Records[1].Value, 0xFFF);
  EXPECT_EQ(h.Records[1].Flags, 0x02);  // bit 14, CRC bad
}

TEST_F(ParseLogs, CallHistoryCountZeroReadsOneRecord) {
  Wire w;
  w.U8(1).Be16(17).U8(0).U8(0).Append(CallRecord(0x2001, 10, true).bytes);
  EXPECT_EQ(ParseGetCallHst(ctx->CallHist, w.Size(), w.Data(), device), w.Data() + 20);
  EXPECT_EQ(ctx->CallHist.Count, 0);
  EXPECT_EQ(ctx->CallHist.Records[0].Value, 1);
  // The item takes 3 + 2 + 15 = 20 bytes even at count 0, so 19 are too few.
  EXPECT_EQ(ParseGetCallHst(ctx->CallHist, 19, w.Data(), device), nullptr);
}

TEST_F(ParseLogs, CallHistoryIsCutToSixteenAndRefusalsSkip) {
  Wire w;
  // Twenty records arrive and sixteen are kept, but the pointer must pass all of them.
  w.U8(0).Be16(2 + 20 * 15).U8(20).U8(0);
  for (int i = 0; i < 20; ++i) w.Append(CallRecord(uint16_t(i), 0, true).bytes);
  EXPECT_EQ(ParseGetCallHst(ctx->CallHist, w.Size(), w.Data(), device), w.Data() + w.Size());
  EXPECT_EQ(ctx->CallHist.Count, 16);
  EXPECT_EQ(ctx->CallHist.Records[15].Value, 15);

  Wire refused;
  refused.U8(3).Be16(2).U8(1).U8(1);
  EXPECT_EQ(ParseGetCallHst(ctx->CallHist, refused.Size(), refused.Data(), device), refused.Data() + 5);
  EXPECT_EQ(device.RefusedMask, kGetCallHstRefused);
  // Still the count of the previous answer: a refusal leaves the history as it was.
  EXPECT_EQ(ctx->CallHist.Count, 16);
}

}  // namespace
}  // namespace qv
