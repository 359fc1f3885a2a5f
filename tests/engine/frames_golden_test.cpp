// Frames built by hand from the link's rules: known session key, random ring
// and packet give exact frame bytes.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/aes128.h"
#include "engine/frame_scan.h"
#include "engine/payload.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::FromHex;
using test::FromText;

// Input and output are the same buffer, so both directions must work in place. A length of 15 is
// refused because ECB takes whole 16-byte blocks.
TEST(FramesGolden, Aes128MatchesTheStandardsExampleVector) {
  const Bytes key = FromHex("000102030405060708090A0B0C0D0E0F");
  const Bytes plain = FromHex("00112233445566778899AABBCCDDEEFF");
  Bytes block = plain;
  ASSERT_TRUE(Aes128EncryptEcb(key.data(), block.data(), block.data(), 16));
  EXPECT_EQ(block, FromHex("69C4E0D86A7B0430D8CDB78070B4C55A"));
  ASSERT_TRUE(Aes128DecryptEcb(key.data(), block.data(), block.data(), 16));
  EXPECT_EQ(block, plain);
  EXPECT_FALSE(Aes128EncryptEcb(key.data(), block.data(), block.data(), 15));
}

// Mask 0x30 gives commands 02 and 03. After the end mark FF the random ring fills the payload up
// to 12 bytes, so that the CRC-32 completes one cipher block. The frame length is the start mark,
// 4 address digits, 32 of cipher text, 4 of CRC-16 and the line feed: 42.
TEST(FramesGolden, HexCommandFrame) {
  auto ctx = test::NewContext();
  test::UseVectorKeys(*ctx);
  ctx->DevType = 3;
  ctx->Device.HwInfo.FwVersion = 110;
  ctx->DeviceId = 0xABCD1234;  // the frame carries the low 16 bits
  testing::internal::CaptureStdout();
  EXPECT_EQ(SendCmd(*ctx, 0x30), 0u);
  testing::internal::GetCapturedStdout();
  // plain 02 03 FF 00 11 22 33 44 55 66 77 88 | CRC-32 93 15 EB BB; CRC-16 over 12 34 and the cipher text
  EXPECT_EQ(test::FrameBytes(*ctx), FromText("!12343AE00421D660184283B91C325AF299DB3EA6\n"));
  EXPECT_EQ(ctx->FrameLength, 42);
}

// The plain payload takes 28 bytes and the CRC-32 makes it 32, two cipher blocks. The 48
// characters carry 36 bytes, four more than the cipher text; with the start byte and line feed
// that is 50. NewId travels big-endian, 0x12345 as 00 01 23 45.
TEST(FramesGolden, Base64CommandFrameOfTwoBlocks) {
  auto ctx = test::NewContext();
  test::UseVectorKeys(*ctx);
  ctx->DevType = 5;
  ctx->Device.HwInfo.FwVersion = 104;
  std::memcpy(ctx->Params.NewKey, "0123456789ABCDEF", 16);
  ctx->Params.NewId = 0x12345;
  testing::internal::CaptureStdout();
  EXPECT_EQ(SendCmd(*ctx, 0x30 | 0x80 | 0x800 | 0x1000), 0u);
  testing::internal::GetCapturedStdout();
  // plain 02 03 04 0B "0123456789ABCDEF" 0C 00 01 23 45 FF 00 11 | CRC-32 71 66 A0 41
  Bytes expect = FromHex("AA");
  const Bytes text = FromText("E8xMUo3nPdcGOaGlTGq1s7HxDSpE2QpUAg0c9uV81m9dZ000\n");
  expect.insert(expect.end(), text.begin(), text.end());
  EXPECT_EQ(test::FrameBytes(*ctx), expect);
  EXPECT_EQ(ctx->FrameLength, 50);
}

// Twelve bytes and the CRC-32 fill the block exactly, so neither end mark nor ring bytes go in.
// The CRC is written behind the payload in the caller's buffer, which therefore needs room for the
// rounded-up length, and decryption leaves it there.
TEST(FramesGolden, PayloadThatLeavesExactlyTheCrcRoomHasNoEndMark) {
  QVDRV_Security_t security{};
  std::memcpy(security.SessionKey, test::kVectorSessionKey.data(), 16);
  std::memcpy(security.RandomRing, test::kVectorRing.data(), 16);
  uint8_t packet[32] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_EQ(EncryptPayload(security, packet, 12), 16u);
  EXPECT_EQ(Bytes(packet, packet + 16), FromHex("0C6C8026504D72B2FFD2B6A5EC1B3187"));
  ASSERT_TRUE(DecryptPayload(security, packet, 16));
  EXPECT_EQ(Bytes(packet, packet + 16), FromHex("0102030405060708090A0B0C CA7B9597"));
}

TEST(FramesGolden, ReceivedFramesOfEveryKind) {
  // plain 9C 99 FF A5 .. A5 | CRC-32 71 60 66 6C, under the vector session key
  const struct {
    const char* name;
    Bytes frame;
  } cases[] = {
      {"hex", test::kHexAnswerFrame},
      {"base64", test::kBase64AnswerFrame},
      {"base128", FromHex("ABC0FE35567152C4E237EAFB56C8666A464948C2D8D03030300A")},
  };
  for (const auto& c : cases) {
    auto ctx = test::NewContext();
    test::UseVectorKeys(*ctx);
    // The frame is put straight into the receive buffer, so ScanFrame is tested without RecvData
    // consuming the result.
    std::memcpy(ctx->RecvBuf, c.frame.data(), c.frame.size());
    ctx->RecvCount = uint32_t(c.frame.size());
    uint8_t frame[kScanRoom];
    size_t length = 0;
    testing::internal::CaptureStdout();
    EXPECT_EQ(ScanFrame(*ctx, frame, length), kScanData) << c.name;
    testing::internal::GetCapturedStdout();
    // All three encodings must decode to the same 18 bytes: 16 of cipher text, which
    // DecryptPayload takes from the start, and two more behind them.
    ASSERT_EQ(length, 18u) << c.name;
    ASSERT_TRUE(DecryptPayload(ctx->Security, frame, 16)) << c.name;
    EXPECT_EQ(Bytes(frame, frame + 16), test::kAnswerPlain) << c.name;
  }
}

TEST(FramesGolden, Base128FrameOfTwoBlocksBecomesOneAnswerPacket) {
  auto ctx = test::NewContext();
  test::UseVectorKeys(*ctx);
  test::QueueWaitingPacket(*ctx);
  const Bytes frame = FromHex(
      "ABE4794ED6CF68FD6FFF375A656CCF394578FEDE5962D6EB3651663932C96839"
      "7937CF31F562DC65300A");
  // The waiting packet is parsed in this call, leaving the new one to be compared. Its length word
  // is 32 decrypted bytes less the 4 of the CRC-32, 28 or 0x1C.
  RecvData(*ctx, frame.data(), frame.size());
  // length word 28, then the plain payload without its CRC-32
  EXPECT_EQ(test::AnswerBytes(*ctx), FromHex("001C 8E303132333435363738393A3B3C3D3E3F40414243 FF5A5A5A5A5A5A"));
  EXPECT_EQ(ctx->RecvCount, 1u);  // the line feed waits, it is no frame start
}

}  // namespace
}  // namespace qv
