/*
 * Pins the byte layout of the request and answer blocks exchanged with the telematic server.
 * PackServerRequest and UnpackServerAnswer are first run on hand-filled buffers, then ServerDevice
 * is driven over the same layouts through BuildRequest and TakeAnswer. Targets are mostly
 * pre-filled with a non-zero pattern, so a byte that was skipped differs from one written as zero.
 * The tests share no state and may run in any order.
 */
#include "link/server_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

#include "link/server_device.h"

namespace qv {
namespace {

// The range is half open, and an empty range counts as zero.
bool AllZero(const uint8_t* from, const uint8_t* to) {
  return std::all_of(from, to, [](uint8_t b) { return b == 0; });
}

TEST(ServerBlocksTest, SizesAndOffsetsOfTheBlocks) {
  // The profile is the tail of the request: 1180 - 72 leaves 1108 bytes for it.
  EXPECT_EQ(kServerRequestSize, 1180u);
  EXPECT_EQ(kRequestProfileOffset, 72u);
  EXPECT_EQ(kServerAnswerSize, 8312u);
  EXPECT_EQ(kAnswerModelOffset, 8308u);
  EXPECT_EQ(kAnswerProgressOffset, 8309u);
}

TEST(ServerBlocksTest, RequestCarriesThePackedParametersThenTheProfile) {
  QVDRV_CmdParams_t params{};
  params.PointSet = 0x11223344;
  params.AckCount = 0xA1B2;
  params.TlmFlags = 0xF5;  // high nibble not carried
  params.TlmC = 0x9C;
  params.TlmD = 0x03;
  params.NewId = 0x01020304;
  params.TechPrmWord = 0xCAFEBABE;
  QVDRV_Profile_t profile;
  std::memset(&profile, 0, sizeof profile);
  auto* profileBytes = reinterpret_cast<uint8_t*>(&profile);
  // Since 7 is odd, the pattern repeats only after 256 bytes, so a copy shifted by a few bytes
  // would not compare equal.
  for (size_t i = 0; i < sizeof profile; ++i) profileBytes[i] = uint8_t(i * 7 + 1);

  std::vector<uint8_t> block(kServerRequestSize, 0xEE);
  PackServerRequest(params, &profile, block.data());
  const std::vector<uint8_t> head(block.begin(), block.begin() + 16);
  // Multi-byte fields are little-endian: PointSet fills bytes 0-3 and AckCount bytes 8-9. Byte 13
  // joins the low nibbles of 0x9C and 0xF5 into 0xC5, and byte 14 joins 3 << 4 with the high
  // nibble 9 into 0x39.
  EXPECT_EQ(head, (std::vector<uint8_t>{0x44, 0x33, 0x22, 0x11, 0, 0, 0, 0, 0xB2, 0xA1, 0, 0, 0,
                                        0xC5,  // TlmFlags low nibble, TlmC low nibble above it
                                        0x39,  // TlmC high nibble, TlmD bits 0-1 at bits 4-5
                                        0}));
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 32, block.begin() + 36), (std::vector<uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 68, block.begin() + 72),
            (std::vector<uint8_t>{0xBE, 0xBA, 0xFE, 0xCA}));
  // The byte just before NewId must lose its 0xEE fill: gaps between fields are cleared too.
  EXPECT_EQ(block[31], 0);
  EXPECT_EQ(std::memcmp(block.data() + 72, profileBytes, sizeof profile), 0);
}

TEST(ServerBlocksTest, RequestWithoutProfileEndsInZeroBytes) {
  QVDRV_CmdParams_t params{};
  params.PointSet = 1;
  std::vector<uint8_t> block(kServerRequestSize, 0xEE);
  // A null profile is allowed, but its area must still be overwritten, or the old 0xEE bytes would
  // go out.
  PackServerRequest(params, nullptr, block.data());
  EXPECT_EQ(block[0], 1);
  EXPECT_TRUE(AllZero(block.data() + 72, block.data() + block.size()));
}

TEST(ServerBlocksTest, AnswerFillsTheRecordUpToItsReservedBytesAndZeroesTheRest) {
  std::vector<uint8_t> answer(kServerAnswerSize);
  // Values run from 1 to 251 and never reach 0, so the zeroed tail of the record cannot come from
  // the answer.
  for (size_t i = 0; i < answer.size(); ++i) answer[i] = uint8_t(i % 251 + 1);
  answer[0] = 0x04;  // AnsweredMask = 0x11223304
  answer[1] = 0x33;
  answer[2] = 0x22;
  answer[3] = 0x11;
  answer[8] = 0xFF;  // LinkFlags: only the two low bits are fields
  QVDRV_Device_t record;
  std::memset(&record, 0xAB, sizeof record);
  ASSERT_TRUE(UnpackServerAnswer(answer.data(), answer.size(), record));
  EXPECT_EQ(record.AnsweredMask, 0x11223304u);
  EXPECT_EQ(record.LinkFlags, 0x03);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  // The comparison starts at 9 because byte 8 is masked on the way in: 0xFF becomes 0x03.
  EXPECT_EQ(std::memcmp(bytes + 9, answer.data() + 9, 8308 - 9), 0);
  EXPECT_EQ(bytes[5416], answer[5416]);                       // Profile
  EXPECT_EQ(bytes[6528], answer[6528]);                       // HwInfo
  EXPECT_EQ(bytes[8248], answer[8248]);                       // Stat
  // Bytes 8308 and 8309 of the answer hold model and progress, which do not enter the record: it
  // has 0 there although the answer has 26 and 27.
  EXPECT_TRUE(AllZero(bytes + 8308, bytes + sizeof record));  // reserved and the report point area
}

TEST(ServerBlocksTest, AnswersOfAnotherSizeAreNotTaken) {
  for (size_t size : {size_t(0), size_t(8311), size_t(8313)}) {
    // One spare byte keeps the buffer non-empty for size 0; the size passed on is the one under
    // test.
    std::vector<uint8_t> answer(size + 1, 0x42);
    QVDRV_Device_t record;
    std::memset(&record, 0xAB, sizeof record);
    EXPECT_FALSE(UnpackServerAnswer(answer.data(), size, record)) << size;
    // A refused answer leaves the record as it was, with no partial copy.
    EXPECT_EQ(record.AnsweredMask, 0xABABABABu) << size;

    ServerDevice device(1, kServerDeviceReady);
    EXPECT_FALSE(device.TakeAnswer(answer.data(), size)) << size;
    // A device that took the 8311 or 8313 bytes would show model 0x42 here.
    EXPECT_EQ(device.GetModel(), 0) << size;
  }
}

TEST(ServerBlocksTest, DeviceTakesModelAndProgressFromTheAnswer) {
  std::vector<uint8_t> answer(kServerAnswerSize, 0);
  answer[8308] = 6;
  answer[8309] = 100;
  answer[5416] = 0x77;
  ServerDevice device(12, kServerDeviceReady);
  ASSERT_TRUE(device.TakeAnswer(answer.data(), answer.size()));
  EXPECT_EQ(device.GetModel(), 6);
  EXPECT_EQ(device.GetProgress(), 100);
  QVDRV_Device_t record;
  device.CopyRecord(record);
  // 5416 is the first byte of Profile, which shows that the answer also reached the device's
  // stored record.
  EXPECT_EQ(reinterpret_cast<const uint8_t*>(&record)[5416], 0x77);
}

TEST(ServerBlocksTest, DeviceRequestUsesItsOwnParametersAndProfile) {
  ServerDevice device(12, kServerDeviceReady);
  QVDRV_Profile_t profile;
  std::memset(&profile, 0x3C, sizeof profile);
  QVDRV_CmdParams_t params{};
  params.PointFrom = 0x0A0B0C0D;
  QVDRV_CmdPointers_t pointers{};
  pointers.Profile = &profile;
  device.SetCommandParams(params, pointers);
  const std::vector<uint8_t> block = device.BuildRequest();
  ASSERT_EQ(block.size(), kServerRequestSize);
  // PointFrom occupies bytes 4-7, right behind PointSet, low byte first.
  EXPECT_EQ(std::vector<uint8_t>(block.begin() + 4, block.begin() + 8), (std::vector<uint8_t>{0x0D, 0x0C, 0x0B, 0x0A}));
  EXPECT_TRUE(std::all_of(block.begin() + 72, block.end(), [](uint8_t b) { return b == 0x3C; }));
}

}  // namespace
}  // namespace qv
