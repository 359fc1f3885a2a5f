// The frame scanner and the receive path: bad frames, partial frames,
// garbage and the limits of RecvBuf and the assembled answer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/decode128.h"
#include "engine/device.h"
#include "engine/frame_scan.h"
#include "engine/memtext.h"
#include "engine/payload.h"
#include "engine/recv_data.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::FromHex;
using test::FromText;
using test::Join;

// Hold puts bytes straight into RecvBuf so that Scan can try ScanFrame alone, while Receive sends
// them through RecvData and whatever parsing follows. Scan and Receive both capture stdout,
// because the log lines are part of the expected result; log keeps the output of the last call
// only.
struct FrameScan : ::testing::Test {
  std::unique_ptr<QVDRV_Context_t> ctx = test::NewContext();
  uint8_t frame[kScanRoom] = {};
  size_t length = 0;
  std::string log;

  void SetUp() override { test::UseVectorKeys(*ctx); }

  // Replaces what RecvBuf holds from its first byte on. There is no length check, so the bytes
  // must fit into RecvBuf.
  void Hold(const Bytes& bytes) {
    std::memcpy(ctx->RecvBuf, bytes.data(), bytes.size());
    ctx->RecvCount = uint32_t(bytes.size());
  }
  int Scan() {
    testing::internal::CaptureStdout();
    const int result = ScanFrame(*ctx, frame, length);
    log = testing::internal::GetCapturedStdout();
    return result;
  }
  void Receive(const Bytes& bytes) {
    testing::internal::CaptureStdout();
    RecvData(*ctx, bytes.data(), bytes.size());
    log = testing::internal::GetCapturedStdout();
  }
  Bytes Held() const { return Bytes(ctx->RecvBuf, ctx->RecvBuf + ctx->RecvCount); }
};

// '!', the identifier 12 34, the given bytes in hex and their CRC-16, a line feed.
Bytes HexFrameOf(const Bytes& cipher) {
  Bytes data = cipher;
  data.resize(cipher.size() + 2);
  // The CRC covers the cipher bytes alone, not the identifier, and is stored high byte first.
  PutBe16(data.data() + cipher.size(), Crc16(cipher.data(), cipher.size()));
  // The zeros only reserve room: HexEncode overwrites them from offset 5, right behind "!1234". A
  // 16-byte cipher gives 18 data bytes and so 36 digits, 40 with the identifier.
  std::string text = "!1234" + std::string(2 * data.size(), '0') + "\n";
  HexEncode(text.data() + 5, data.data(), data.size());
  return FromText(text);
}

TEST_F(FrameScan, HexFrameOfFortyDigitsIsTakenFortyTwoAreCut) {
  Hold(HexFrameOf(Bytes(16, 0x5A)));
  EXPECT_EQ(Scan(), kScanData);
  EXPECT_EQ(log, "*** s4\n");
  EXPECT_EQ(length, 18u);
  EXPECT_EQ(Bytes(frame, frame + 16), Bytes(16, 0x5A));
  // The scanner takes the frame but leaves the line feed that ended it.
  EXPECT_EQ(Held(), FromText("\n"));

  // Two digits more than the 40 of the first frame are enough for the whole run of digits to be
  // cut, with s2 in the log instead of s4.
  Hold(FromText("!" + std::string(42, '1') + "\n"));
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(log, "*** s2\n");
  EXPECT_EQ(Held(), FromText("\n"));
}

TEST_F(FrameScan, ScannerOutcomesAndTheirLogs) {
  // The rest column tells the two kinds of failure apart. Text that may still grow into a frame
  // stays in RecvBuf untouched, such as 39 hex digits; text that can no longer become one is cut
  // up to the character that broke it. In the auth cases the number in brackets is the offset of
  // the bad digit: in "#1G34..." the G stands at 2, and the rest starts with it.
  const struct {
    const char* name;
    Bytes held;
    int result;
    std::string log;
    Bytes rest;
  } cases[] = {
      {"hex short", FromText("!" + std::string(39, '1')), kScanNone, "*** s0\n", FromText("!" + std::string(39, '1'))},
      {"hex unterminated", FromText("!" + std::string(72, '1')), kScanNone, "*** s1\n",
       FromText("!" + std::string(72, '1'))},
      {"stray hex start before a short frame", Join({FromText("Error!\r\n"), test::kBase64AnswerFrame}), kScanData,
       "*** s2\n", FromText("\n")},
      {"hex odd", FromText("!" + std::string(41, '1') + "x"), kScanNone, "*** s2\n", FromText("x")},
      {"hex bad crc", FromText("!" + std::string(40, '1') + "\n"), kScanNone, "*** s3\n", FromText("\n")},
      {"garbage then hex", Join({FromText("noise\r\n"), test::kHexAnswerFrame}), kScanData, "*** s4\n", FromText("\n")},
      {"garbage alone", FromText("noise\r\n"), kScanNone, "", FromText("noise\r\n")},
      {"auth short", FromText("?12"), kScanNone, "*** a?0\n", FromText("?12")},
      {"auth high digit", FromText("?Z123456789"), kScanNone, "*** a?1 (1)\n", FromText("Z123456789")},
      {"auth low digit", FromText("#1G3456789AB"), kScanNone, "*** a#2 (2)\n", FromText("G3456789AB")},
      {"auth later high digit", FromText("#1234z6789AB"), kScanNone, "*** a#1 (5)\n", FromText("z6789AB")},
      {"auth half pair", FromText("#12345678901"), kScanNone, "*** a#60\n", FromText("#12345678901")},
      {"auth pair then nothing", FromText("#123456789012"), kScanNone, "*** a#61\n", FromText("#123456789012")},
      {"auth bad crc", FromText("#" + std::string(60, '1') + "\r\n"), kScanNone, "*** a#3\n", FromText("\r\n")},
      {"base64 short", Join({Bytes{0xAA}, FromText(std::string(20, '0') + "\n")}), kScanNone, "*** u1\n",
       FromText("\n")},
      {"base64 bad crc", Join({Bytes{0xAA}, FromText(std::string(24, '1') + "\n")}), kScanNone, "*** u2\n",
       FromText("\n")},
      {"base64 unterminated", Join({Bytes{0xAA}, FromText(std::string(24, '1'))}), kScanNone, "",
       Join({Bytes{0xAA}, FromText(std::string(24, '1'))})},
      {"base128 short", Join({Bytes{0xAB}, FromText(std::string(16, '1') + "\n")}), kScanNone, "", FromText("\n")},
      {"base128 bad crc", Join({Bytes{0xAB}, FromText(std::string(24, '1') + "\n")}), kScanNone, "", FromText("\n")},
  };
  for (const auto& c : cases) {
    // A new context per case keeps leftovers of the last one out of RecvBuf. The keys live in the
    // context, so they have to be set again.
    ctx = test::NewContext();
    test::UseVectorKeys(*ctx);
    Hold(c.held);
    EXPECT_EQ(Scan(), c.result) << c.name;
    EXPECT_EQ(log, c.log) << c.name;
    EXPECT_EQ(Held(), c.rest) << c.name;
  }
}

TEST_F(FrameScan, AuthRequestOfAllZeroBytesHasAZeroCrc) {
  // CRC-16/XMODEM of zeros is 0, so 28 zero bytes form a well-checked '?' request.
  Hold(FromText("?" + std::string(56, '0') + "\r\n"));
  EXPECT_EQ(Scan(), kScanAuth16);
  EXPECT_EQ(log, "*** a?4\n");
  // 56 digits make 28 bytes, and the length counts the CRC bytes too.
  EXPECT_EQ(length, 28u);
  EXPECT_EQ(Held(), FromText("\r\n"));
}

TEST_F(FrameScan, LowerCaseDigitsAreNoHexDigits) {
  // With upper-case digits this would have the right count of 40. The log shows s2 and not s3, so
  // the frame falls at its digits before any CRC is compared.
  Hold(FromText("!1234" + std::string(32, 'a') + "0000\n"));
  EXPECT_EQ(Scan(), kScanNone);
  EXPECT_EQ(log, "*** s2\n");
}

TEST_F(FrameScan, FrameSplitOverTwoBlocksIsTakenWhenItsEndArrives) {
  test::QueueWaitingPacket(*ctx);
  const Bytes& f = test::kBase64AnswerFrame;
  Receive(Bytes(f.begin(), f.begin() + 9));
  EXPECT_EQ(ctx->Answer.Held, 0u);  // only the waiting packet was there, and it was parsed
  EXPECT_EQ(ctx->RecvCount, 9u);
  // A call parses one packet. Without another one waiting in front, the packet from the completed
  // frame would be parsed at once and there would be nothing left to compare.
  test::QueueWaitingPacket(*ctx);
  Receive(Bytes(f.begin() + 9, f.end()));
  EXPECT_EQ(test::AnswerBytes(*ctx), test::kAnswerPacket);
}

TEST_F(FrameScan, TwoFramesInOneBlockGiveTwoPacketsParsedOneCallEach) {
  Receive(Join({test::kHexAnswerFrame, test::kBase64AnswerFrame}));
  // The base64 frame adds no line of its own when it is taken, so one s4 stands for both frames.
  EXPECT_EQ(log.substr(0, log.find("--- Parse_Cmd")), "*** s4\n");  // the scanner's lines
  EXPECT_EQ(test::AnswerBytes(*ctx), test::kAnswerPacket);          // the first was parsed
  // An empty block brings no new data but still lets the next held packet be parsed.
  Receive({});
  EXPECT_EQ(ctx->Answer.Held, 0u);
}

TEST_F(FrameScan, FrameThatFailsToDecryptFlagsTheLinkAndEndsTheCall) {
  test::QueueWaitingPacket(*ctx);
  // One flipped key bit spoils the decryption of the first frame. Flipping the same bit again
  // further down restores the key, so the second frame, still in RecvBuf, can be read.
  ctx->Security.SessionKey[0] ^= 1;
  Receive(Join({test::kHexAnswerFrame, test::kBase64AnswerFrame}));
  EXPECT_TRUE(ctx->Device.LinkFlags & kLinkDecryptFailed);
  EXPECT_EQ(ctx->Answer.Held, 3u);  // nothing parsed in this call
  ctx->Security.SessionKey[0] ^= 1;
  Receive({});
  EXPECT_FALSE(ctx->Device.LinkFlags & kLinkDecryptFailed);
  EXPECT_EQ(test::AnswerBytes(*ctx), test::kAnswerPacket);  // the waiting packet was parsed, the second frame waits
}

TEST_F(FrameScan, AnswerWithoutRoomLosesTheFrameAndStopsScanning) {
  ctx->Answer.Held = uint16_t(kAnswerRoom - 13);  // one byte short of a 12-byte packet
  // A packet is stored behind a two-byte length, so the length field is Held less 2, which gives
  // kAnswerRoom - 15. The new packet would need 12 + 2 = 14 bytes where 13 are free.
  PutBe16(ctx->Answer.Packets, kAnswerRoom - 15);
  Receive(Join({test::kHexAnswerFrame, test::kBase64AnswerFrame}));
  EXPECT_EQ(ctx->Answer.Held, 0u);  // the old packet was parsed
  // The hex frame is gone although its packet found no room, while the base64 frame was not
  // touched and can be taken by a later call.
  EXPECT_EQ(Held(), Join({FromText("\n"), test::kBase64AnswerFrame}));
}

TEST_F(FrameScan, FullRecvBufWithAnUnterminatedFramePrefixDoesNotStallTheLink) {
  // Each prefix fills RecvBuf to its last byte. If such a prefix were kept whole, no further byte
  // would fit and its end could never arrive.
  const Bytes prefixes[] = {
      FromText("!" + std::string(kRecvRoom - 1, '1')), Join({Bytes{0xAA}, FromText(std::string(kRecvRoom - 1, 'A'))}),
      Join({Bytes{0xAB}, FromText(std::string(kRecvRoom - 1, 'A'))}),
      FromText(std::string(kRecvRoom, 'x')),  // no frame start at all
  };
  for (const Bytes& prefix : prefixes) {
    ctx = test::NewContext();
    test::UseVectorKeys(*ctx);
    Receive(prefix);
    EXPECT_LT(ctx->RecvCount, kRecvRoom) << prefix[0];
    test::QueueWaitingPacket(*ctx);
    // The line feed ends whatever is left of the broken prefix, so that the good frame behind it
    // starts cleanly.
    Receive(Join({FromText("\n"), test::kHexAnswerFrame}));
    EXPECT_EQ(test::AnswerBytes(*ctx), test::kAnswerPacket) << prefix[0];
  }
}

TEST_F(FrameScan, BlockLargerThanRecvBufIsScannedWhole) {
  test::QueueWaitingPacket(*ctx);
  // The frame stands behind 6000 bytes of garbage. It is found only if the block is taken in
  // portions and garbage is dropped between them; cutting the block to the buffer's size would
  // lose it.
  Receive(Join({FromText(std::string(6000, 'x')), test::kHexAnswerFrame}));
  EXPECT_EQ(test::AnswerBytes(*ctx), test::kAnswerPacket);
}

TEST_F(FrameScan, AuthRequestMarksTheAnswerAndEndsTheCall) {
  test::QueueWaitingPacket(*ctx);
  // The first four digits are the identifier, here 1. The CRC digits can be 0 because the CRC
  // leaves the identifier out and the bytes behind it are all zero.
  Receive(FromText("?00010000000000000000000000000000000000000000000000000000\r\n"));
  EXPECT_EQ(ctx->Device.AnsweredMask, kAuthRequestMark);
  EXPECT_EQ(ctx->DeviceId, 1u);
  EXPECT_EQ(ctx->Answer.Held, 3u);  // no parsing in this call
}

TEST(FrameDecode128, GroupsOfEightCharactersGiveSevenBytes) {
  // 0x00 00 00 00 00 00 01 is the digit 1 in the last place; 0xFF.. is all 127s.
  uint8_t out[16] = {};
  bool complete = false;
  const uint8_t text[] = {'0', '0', '0', '0', '0', '0', '0', '1', 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, '\n'};
  // The result counts groups, not bytes: 2 groups of 8 characters with 7 bits each make 14 bytes.
  EXPECT_EQ(Decode128(out, text, sizeof text, complete), 2u);
  EXPECT_TRUE(complete);
  EXPECT_EQ(Bytes(out, out + 14), FromHex("00000000000001 FFFFFFFFFFFFFF"));
  EXPECT_EQ(Decode128(out, text, 16, complete), 2u);
  EXPECT_FALSE(complete);  // the text may go on
  // Twelve characters hold one whole group and half of another, which is not decoded and may still
  // be completed.
  EXPECT_EQ(Decode128(out, text, 12, complete), 1u);
  EXPECT_FALSE(complete);
  // 0xAA is no digit of this alphabet, so the text ends inside its first group: no group is
  // decoded, yet the text counts as complete.
  const uint8_t stopped[] = {'0', '0', '0', 0xAA, '0', '0', '0', '0'};
  EXPECT_EQ(Decode128(out, stopped, sizeof stopped, complete), 0u);
  EXPECT_TRUE(complete);
  // The digits up to 63 are ASCII characters, and those from 64 on are the bytes from 0xC0: 0xC0
  // is 64 and 0xFF is 64 + 63 = 127. The byte just below, 0xBF, belongs to neither range.
  EXPECT_EQ(Decode128Char('='), 63);
  EXPECT_EQ(Decode128Char(0xC0), 64);
  EXPECT_EQ(Decode128Char(0xBF), -1);
}

TEST(FramePayload, DecryptRefusesLengthsThatAreNoWholeBlocks) {
  QVDRV_Security_t security{};
  uint8_t data[32] = {};
  // Zero bytes hold no block at all, and 20 is no multiple of 16.
  EXPECT_FALSE(DecryptPayload(security, data, 0));
  EXPECT_FALSE(DecryptPayload(security, data, 20));
}

}  // namespace
}  // namespace qv
