// GetTechPrm answers by kind: photo chunks, texts, calendar blocks, the
// generic form and the kinds that carry nothing.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/parse_techprm.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

struct ParseTechPrm : ParseFixture {
  const uint8_t* Run(const Wire& w) { return ParseGetTechPrm(device, w.Data(), w.Size()); }
};

// Kind 0x70: state 2, position 0x1ABCD, a chunk of len bytes, total 0x1F00D, skip bytes.
Wire PhotoChunk(uint16_t len, uint8_t skip, size_t present) {
  // From the top: 2 bits of state, 17 of position, 12 of length, and one bit that is bit 16 of the
  // total. With 0xF00D in the next field that last bit makes 0x1F00D.
  const uint32_t w = 2u << 30 | 0x1ABCDu << 13 | uint32_t(len) << 1 | 1;
  Wire out;
  out.U8(0x73).U8(3).Be32(w).Be16(0xF00D).U8(skip).Fill(skip, 0xEE);
  for (size_t i = 0; i < present; ++i) out.U8(uint8_t(i + 1));
  return out;
}

TEST_F(ParseTechPrm, PhotoChunk) {
  const Wire w = PhotoChunk(200, 3, 200);
  // Nine header bytes, three skipped and 200 of data. The skipped 0xEE bytes must not be copied,
  // so the data starts with 1.
  EXPECT_EQ(Run(w), w.Data() + 9 + 3 + 200);
  EXPECT_EQ(device.TechPrmKind, 0x70);
  EXPECT_EQ(device.TechPrmStatus, 3);
  EXPECT_EQ(device.ChunkState, 2);
  EXPECT_EQ(device.ChunkOffset, 0x1ABCDu);
  EXPECT_EQ(device.ChunkLength, 200);
  EXPECT_EQ(device.ChunkTotal, 0x1F00Du);
  EXPECT_EQ(device.TechPrmData[0], 1);
  EXPECT_EQ(device.TechPrmData[199], 200);
}

TEST_F(ParseTechPrm, PhotoChunkCutShortIsLoggedAndCopiesNothing) {
  const Wire w = PhotoChunk(200, 0, 100);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run(w), nullptr);
  // The log gives the wanted and the present byte count. The header fields are stored before this
  // check, the data only after it.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n **TP3=200:100");
  EXPECT_EQ(device.ChunkLength, 200);  // the fields as decoded
  EXPECT_EQ(device.ChunkOffset, 0x1ABCDu);
  EXPECT_EQ(device.TechPrmData[0], 0);

  const Wire skipped = PhotoChunk(1, 10, 0);
  testing::internal::CaptureStdout();
  // Four of the ten bytes to skip are present, which fails at the earlier TP2 check.
  EXPECT_EQ(ParseGetTechPrm(device, skipped.Data(), 9 + 4), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n **TP2=10:4");

  testing::internal::CaptureStdout();
  // The header needs 9 bytes. TP1 reports the bytes after the kind byte, so 8 are logged as 7.
  EXPECT_EQ(ParseGetTechPrm(device, skipped.Data(), 8), nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n **TP1=7");
}

TEST_F(ParseTechPrm, KindSixteenFillsAllOnes) {
  Wire w;
  // Only the high nibble is the kind: 0x1F is stored as 0x10. Sixteen data bytes follow, with no
  // value or length field, and both of those are set to all ones.
  w.U8(0x1F);
  for (int i = 0; i < 16; ++i) w.U8(uint8_t(0x40 + i));
  EXPECT_EQ(Run(w), w.Data() + 17);
  EXPECT_EQ(device.TechPrmKind, 0x10);
  EXPECT_EQ(device.TechPrmValue, 0xFFFFFFFFu);
  EXPECT_EQ(device.TechPrmLength, 0xFFFF);
  EXPECT_EQ(device.TechPrmData[15], 0x4F);
  EXPECT_EQ(ParseGetTechPrm(device, w.Data(), 16), nullptr);
}

TEST_F(ParseTechPrm, FourTexts) {
  Wire w;
  w.U8(0x30).U8(1);
  // Texts take 48 bytes each on the wire, 2 + 4 * 48 = 194 in all, but are stored in longer rows.
  for (int i = 0; i < 4; ++i) w.Text("photo" + std::to_string(i), 48);
  std::memset(device.TechPrmTexts, 'x', sizeof device.TechPrmTexts);
  EXPECT_EQ(Run(w), w.Data() + 194);
  EXPECT_EQ(device.TechPrmStatus, 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(device.TechPrmTexts[3]), "photo3");
  // The x fill would still be here if the row were not cleared behind the text.
  EXPECT_EQ(device.TechPrmTexts[0][63], 0);
  EXPECT_EQ(ParseGetTechPrm(device, w.Data(), 193), nullptr);
}

TEST_F(ParseTechPrm, CalendarBlock) {
  Wire w;
  w.U8(0x40).U8(0).Fill(900, 0x5A);
  // A leftover behind the 900 bytes received; the rest of the block must be zeroed, so a shorter
  // block leaves no old data.
  device.TechPrmBlock[950] = 7;
  EXPECT_EQ(Run(w), w.Data() + 902);
  EXPECT_EQ(device.TechPrmBlock[899], 0x5A);
  EXPECT_EQ(device.TechPrmBlock[900], 0);
  EXPECT_EQ(device.TechPrmBlock[950], 0);
}

TEST_F(ParseTechPrm, GenericFormAndEmptyKinds) {
  const uint8_t kinds[] = {0x00, 0x50, 0x60, 0xA0, 0xF0};
  for (uint8_t k : kinds) {
    Wire w;
    // The generic form is the kind byte, a 24-bit value, a 16-bit length and the data: 1 + 3 + 2 +
    // 3 = 9 bytes. The low nibble 5 does not change the kind.
    w.U8(k | 0x05).Be24(0x051234).Be16(3).Raw({9, 8, 7});
    EXPECT_EQ(Run(w), w.Data() + 9) << int(k);
    EXPECT_EQ(device.TechPrmKind, k);
    EXPECT_EQ(device.TechPrmValue, 0x051234u) << int(k);
    EXPECT_EQ(device.TechPrmLength, 3);
    EXPECT_EQ(device.TechPrmData[2], 7);
    EXPECT_EQ(ParseGetTechPrm(device, w.Data(), 8), nullptr);
  }
  // These kinds are one byte long and leave the record untouched, TechPrmKind included.
  for (uint8_t k : {0x20, 0x80, 0x90}) {
    device.TechPrmKind = 0;
    const uint8_t b = uint8_t(k);
    EXPECT_EQ(ParseGetTechPrm(device, &b, 1), &b + 1);
    EXPECT_EQ(device.TechPrmKind, 0);
  }
  EXPECT_EQ(ParseGetTechPrm(device, nullptr, 0), nullptr);
}

TEST_F(ParseTechPrm, ShortFormOfCodeTen) {
  const uint8_t k10 = 0x10;
  EXPECT_EQ(ParseGetTechPrmShort(device, &k10, 1), &k10 + 1);
  Wire w;
  // In the short form 0x30 is read as generic, not as four texts, so 0x11 is the top byte of the
  // value and no status.
  w.U8(0x30).U8(0x11).Be16(0x2233).Be16(1).U8(0x44);
  EXPECT_EQ(ParseGetTechPrmShort(device, w.Data(), w.Size()), w.Data() + 7);
  EXPECT_EQ(device.TechPrmKind, 0x30);
  EXPECT_EQ(device.TechPrmValue, 0x112233u);
  EXPECT_EQ(device.TechPrmStatus, 0);

  // Parse_Cmd picks the short form for device type 5 with the code 10 flag.
  Model(5, 301);
  hw.Variant10 = 1;
  Parse(Wire().U8(0x90).U8(0x10).U8(0x9C));
  EXPECT_EQ(device.AnsweredMask, 0x8000000u | 0x2000000u);
}

TEST_F(ParseTechPrm, GenericLengthAboveTheRecordIsRefused) {
  Wire w;
  // All 4097 data bytes are there, so the refusal comes from the length alone, and it happens
  // before TechPrmLength is set.
  w.U8(0x50).Be24(0).Be16(4097).Fill(4097, 1);
  EXPECT_EQ(Run(w), nullptr);
  EXPECT_EQ(device.TechPrmLength, 0);
}

}  // namespace
}  // namespace qv
