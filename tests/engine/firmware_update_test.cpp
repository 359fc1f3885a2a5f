/*
 * Checks the firmware update path from image to wire: digests, validation of the image header and
 * body, the resume point taken from the controller's answer, and the items that carry the blocks.
 * The images are built in memory, a small one with fixed digests and a large one digested at run
 * time. The update context links the later steps: parsing the controller's answer sets its block
 * count and flags, and packing reads them, sends from that block on and moves the count forward.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"
#include "engine/update_blocks.h"
#include "wire_bytes.h"

namespace qv {
namespace {

using wire_test::Wire;

constexpr uint32_t kUpdBit = 0x40000;  // SetUpdBlk in the pending mask

// Takes two digits at a time without skipping blanks; an odd last digit is dropped, and std::stoi
// throws on a pair that does not start with a hex digit.
std::vector<uint8_t> Hex(const char* text) {
  std::vector<uint8_t> out;
  for (size_t i = 0; text[i] && text[i + 1]; i += 2)
    out.push_back(uint8_t(std::stoi(std::string(text + i, 2), nullptr, 16)));
  return out;
}

// Three body blocks of a fixed pattern; MD5 and header CRC computed beside the code.
std::vector<uint8_t> SmallImage(uint32_t version = 0xFFFA2700) {
  // Block 0 is the header and the body starts at block 1. The header holds, little-endian, the
  // body block count at 0, the body's MD5 at 4, a CRC-32 of the first 20 bytes at 20, the version
  // word at 24 and the build time at 28. The CRC does not cover the version, so the version
  // argument can change while the CRC stays fixed.
  std::vector<uint8_t> image(kFirmwareImageRoom, 0);
  for (size_t i = 0; i < 3 * kFirmwareBlock; ++i) image[kFirmwareBlock + i] = uint8_t(i * 7 + 1);
  PutLe32(image.data(), 3);
  const std::vector<uint8_t> md5 = Hex("7344fcb1b43feabea3d90da643781d91");
  std::memcpy(image.data() + 4, md5.data(), 16);
  PutLe32(image.data() + 20, 0xB1629697);
  PutLe32(image.data() + 24, version);
  // Seconds from 28 July 2001: two days, five hours and seven minutes later is 30/07/2001 05:07,
  // the date the version texts expect.
  PutLe32(image.data() + 28, 2 * 86400 + 5 * 3600 + 7 * 60);
  return image;
}

// An image of n body blocks, digested with the library directly.
std::vector<uint8_t> LargeImage(uint32_t n) {
  std::vector<uint8_t> image(kFirmwareImageRoom, 0);
  // Mixing in the higher index byte makes neighbouring blocks differ, so a comparison against the
  // wrong block offset fails.
  for (size_t i = 0; i < n * kFirmwareBlock; ++i) image[kFirmwareBlock + i] = uint8_t(i ^ (i >> 8));
  PutLe32(image.data(), n);
  unsigned int size = 0;
  // The digest goes into bytes 4 to 19 of the header and must be there before the CRC over the
  // first 20 bytes is taken.
  EVP_Digest(image.data() + kFirmwareBlock, n * kFirmwareBlock, image.data() + 4, &size, EVP_md5(), nullptr);
  PutLe32(image.data() + 20, Crc32(image.data(), 20));
  PutLe32(image.data() + 24, 0xFFF83100);
  return image;
}

// The chain state is MD5's inner state after whole 64-byte blocks, without the final padding, so
// it differs from a finished digest of the same bytes. It exists at multiples of 64, which is why
// a length of 100 is refused.
TEST(FirmwareMd5, DigestAndChainingState) {
  const std::vector<uint8_t> image = SmallImage();
  const uint8_t* body = image.data() + kFirmwareBlock;
  uint8_t out[kMd5Size];
  ASSERT_TRUE(Md5Digest(body, 384, out));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex("7344fcb1b43feabea3d90da643781d91"));
  ASSERT_TRUE(Md5ChainState(body, 128, out));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex("f891780d8ed2a569c1f122e19fb8cfe4"));
  ASSERT_TRUE(Md5ChainState(body, 256, out));
  EXPECT_EQ(std::vector<uint8_t>(out, out + 16), Hex("c52584339d4d9e06a698987c422304f3"));
  EXPECT_FALSE(Md5ChainState(body, 100, out));
}

// The version byte 0x27 reads as major 2 and minor 07, one per hex digit. The header and three
// body blocks make four blocks, so a buffer of exactly that size passes and one byte less fails.
// Both outputs may be null.
TEST(FirmwareImage, ValidImageAndItsVersion) {
  std::vector<uint8_t> image = SmallImage();
  char text[kFirmwareVersionText];
  uint8_t type = 99;
  EXPECT_TRUE(CheckFirmwareImage(image.data(), image.size(), text, &type));
  EXPECT_STREQ(text, "2.07 (30/07/2001 05:07)");
  EXPECT_EQ(type, 5);
  EXPECT_TRUE(CheckFirmwareImage(image.data(), 4 * kFirmwareBlock, nullptr, nullptr));  // the body fills the buffer
  EXPECT_FALSE(CheckFirmwareImage(image.data(), 4 * kFirmwareBlock - 1, nullptr, nullptr));
  EXPECT_FALSE(CheckFirmwareImage(nullptr, image.size(), text, &type));
  EXPECT_FALSE(CheckFirmwareImage(image.data(), 100, nullptr, nullptr));
}

TEST(FirmwareImage, RefusedImagesStillTellTheirVersion) {
  struct Case {
    const char* name;
    size_t offset;
    uint32_t value;
  } cases[] = {
      {"header CRC", 20, 0xB1629696},
      {"no body", 0, 0},
      {"body beyond the buffer", 0, 1024},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = SmallImage();
    PutLe32(image.data() + c.offset, c.value);
    // With the CRC renewed, the block count is the one thing wrong in these cases; a stale CRC
    // would be reason enough to refuse the image and hide a missing count check.
    if (c.offset == 0) PutLe32(image.data() + 20, Crc32(image.data(), 20));
    char text[kFirmwareVersionText] = {};
    uint8_t type = 0;
    EXPECT_FALSE(CheckFirmwareImage(image.data(), image.size(), text, &type)) << c.name;
    EXPECT_STREQ(text, "2.07 (30/07/2001 05:07)") << c.name;
    EXPECT_EQ(type, 5) << c.name;
  }
  std::vector<uint8_t> image = SmallImage();
  image[kFirmwareBlock + 5] ^= 1;  // body no longer matches its MD5
  EXPECT_FALSE(CheckFirmwareImage(image.data(), image.size(), nullptr, nullptr));
}

// The upper half of the word selects the type. For a known type the text comes from the next byte,
// 0x31 giving 3.01; otherwise type is 0 and the two top bytes are printed in decimal, so 0xFFF7
// gives 255.247 and 0x0104 gives 1.04.
TEST(FirmwareImage, VersionWordSelectsTheDeviceType) {
  struct Case {
    uint32_t version;
    uint8_t type;
    const char* text;
  } cases[] = {
      {0xFFFF1200, 1, "1.02"},    {0xFFFE1200, 2, "1.02"},    {0xFFFD1200, 3, "1.02"}, {0xFFFC2700, 4, "2.07"},
      {0xFFF43100, 5, "3.01"},    {0xFFF33100, 5, "3.01"},    {0xFFF81800, 6, "1.08"}, {0xFFF61000, 8, "1.00"},
      {0xFFF70000, 0, "255.247"}, {0xFFF90000, 0, "255.249"}, {0x01040000, 0, "1.04"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> image = SmallImage(c.version);
    char text[kFirmwareVersionText];
    uint8_t type = 99;
    // The result is not looked at, since the version and type are reported for refused images too.
    CheckFirmwareImage(image.data(), image.size(), text, &type);
    EXPECT_EQ(type, c.type) << std::hex << c.version;
    EXPECT_EQ(std::string(text), std::string(c.text) + " (30/07/2001 05:07)");
  }
}

// The context points into the image vector, so image has to be declared before update and must not
// be resized afterwards. Changing its bytes in place is fine.
struct FirmwareUpdCtx : ::testing::Test {
  std::vector<uint8_t> image = SmallImage();
  QVDRV_UpdCtx_t update{image.data(), 0, 0, 0};

  // Builds the 36-byte answer: two big-endian counts, unlike the little-endian image header, then
  // two 16-byte digests. The held count includes the header block, while the second count is of
  // body blocks alone.
  Wire Answer(uint16_t held, uint16_t blocks, const char* headerMd5, const char* bodyDigest) {
    Wire w;
    w.Be16(held).Be16(blocks).Append(Hex(headerMd5)).Append(Hex(bodyDigest));
    return w;
  }
  static constexpr const char* kMd5 = "7344fcb1b43feabea3d90da643781d91";
  static constexpr const char* kZero = "00000000000000000000000000000000";
};

// For a partial copy the digest is the chain state over the body blocks held: two blocks held
// means one body block, 128 bytes. For a whole copy it is the finished MD5. A mismatch in size,
// header MD5 or digest restarts from block 0, while an empty controller starts at 0 without the
// restart flag, whatever its other fields say.
TEST_F(FirmwareUpdCtx, ResumePointFromTheControllersCopy) {
  struct Case {
    const char* name;
    uint16_t held, blocks;
    const char* headerMd5;
    const char* digest;
    uint32_t count;
    uint8_t percent;
    bool restart;
  } cases[] = {
      {"nothing held", 0, 9, kZero, kZero, 0, 0, false},
      {"header only", 1, 3, kMd5, kZero, 1, 0, false},
      {"one body block", 2, 3, kMd5, "f891780d8ed2a569c1f122e19fb8cfe4", 2, 50, false},
      {"two body blocks", 3, 3, kMd5, "c52584339d4d9e06a698987c422304f3", 3, 75, false},
      {"whole body", 4, 3, kMd5, kMd5, 4, 100, false},
      {"other image size", 2, 4, kMd5, "f891780d8ed2a569c1f122e19fb8cfe4", 0, 0, true},
      {"other image", 2, 3, kZero, "f891780d8ed2a569c1f122e19fb8cfe4", 0, 0, true},
      {"other body", 2, 3, kMd5, "c52584339d4d9e06a698987c422304f3", 0, 0, true},
      {"more blocks than the image", 6, 3, kMd5, kMd5, 0, 0, true},
  };
  for (const Case& c : cases) {
    // Stale values go in first, so the checks show that each answer overwrites the percentage and
    // clears an old restart flag.
    update.Flags = kUpdRestart | kUpdAllSent;
    update.Percent = 77;
    Wire w = Answer(c.held, c.blocks, c.headerMd5, c.digest);
    EXPECT_EQ(ParseGetUpdCtx(update, w.Data(), w.Size()), w.Data() + 36) << c.name;
    EXPECT_EQ(update.Blocks, c.count) << c.name;
    EXPECT_EQ(update.Percent, c.percent) << c.name;
    EXPECT_EQ((update.Flags & kUpdRestart) != 0, c.restart) << c.name;
    EXPECT_EQ(update.Flags & kUpdContextKnown, kUpdContextKnown) << c.name;
  }
  Wire w = Answer(0, 3, kMd5, kMd5);
  EXPECT_EQ(ParseGetUpdCtx(update, w.Data(), 35), nullptr);
}

// A damaged body replaces all flags with the invalid mark and resets the count, yet the parser
// still steps over the full 36 bytes. Packing checks the image as well: even with the context
// marked known it places nothing and leaves the request pending.
TEST_F(FirmwareUpdCtx, InvalidImageStopsTheUpdate) {
  image[kFirmwareBlock] ^= 0xFF;
  update.Flags = kUpdRestart;
  update.Blocks = 5;
  Wire w = Answer(2, 3, kMd5, kZero);
  EXPECT_EQ(ParseGetUpdCtx(update, w.Data(), w.Size()), w.Data() + 36);
  EXPECT_EQ(update.Flags, kUpdImageInvalid);
  EXPECT_EQ(update.Blocks, 0u);

  update.Flags = kUpdContextKnown;
  uint8_t packet[1024];
  uint32_t mask = kUpdBit;
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 0u);
  EXPECT_EQ(update.Flags, kUpdImageInvalid);
  EXPECT_EQ(mask, kUpdBit);
}

TEST(FirmwareUpdateBlocks, ItemsCarryAsManyBlocksAsTheRoomHolds) {
  std::vector<uint8_t> image = LargeImage(1000);
  ASSERT_TRUE(CheckFirmwareImage(image.data(), image.size(), nullptr, nullptr));
  QVDRV_UpdCtx_t update{image.data(), kUpdContextKnown, 0, 0};
  uint8_t packet[1024];
  uint32_t mask = kUpdBit | 0x80;

  testing::internal::CaptureStdout();
  // An item is two bytes plus whole blocks of 128: (924 - 2) / 128 gives 7, and 2 + 7 * 128 = 898.
  // The second byte holds the count less one, with the top bit set on the first item, hence 0x86
  // and later 0x06.
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 898u);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " mc_updn=7 (0')\n");
  EXPECT_EQ(packet[0], 0x09);
  EXPECT_EQ(packet[1], 0x86);  // 7 blocks, the first item of the update
  EXPECT_EQ(0, std::memcmp(packet + 2, image.data(), 7 * kFirmwareBlock));
  EXPECT_EQ(update.Blocks, 7u);
  EXPECT_EQ(mask, 0x80u);

  mask = kUpdBit;
  testing::internal::CaptureStdout();
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 898u);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(packet[1], 0x06);
  EXPECT_EQ(0, std::memcmp(packet + 2, image.data() + 7 * kFirmwareBlock, 7 * kFirmwareBlock));
  EXPECT_EQ(update.Blocks, 14u);

  // Not enough room for one block, or the context not read: nothing placed, the bit stays.
  mask = kUpdBit;
  // One block needs 130 bytes, so a room of 129 is one short.
  EXPECT_EQ(PackSetUpdBlk(packet, 129, mask, update, 6, 108), 0u);
  update.Flags = 0;
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 0u);
  EXPECT_EQ(mask, kUpdBit);

  // A restart begins again at block 0.
  update.Flags = kUpdContextKnown | kUpdRestart;
  testing::internal::CaptureStdout();
  // (300 - 2) / 128 gives two blocks, 258 bytes with the item head. The top bit returns because
  // the transfer starts over, and the restart flag is used up.
  EXPECT_EQ(PackSetUpdBlk(packet, 300, mask, update, 6, 108), 258u);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(packet[1], 0x81);
  EXPECT_EQ(update.Blocks, 2u);
  EXPECT_EQ(update.Flags, kUpdContextKnown);

  // The last item ends the transfer.
  update.Blocks = 998;
  testing::internal::CaptureStdout();
  // Of 1001 blocks, header included, three are left after 998, so the item is shorter than the
  // room allows. The context is no longer marked known afterwards, so nothing more is placed until
  // an answer is parsed again.
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 2u + 3 * kFirmwareBlock);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), " mc_updn=3 (100')\n");
  EXPECT_EQ(packet[1], 0x02);
  EXPECT_EQ(0, std::memcmp(packet + 2, image.data() + 998 * kFirmwareBlock, 3 * kFirmwareBlock));
  EXPECT_EQ(update.Blocks, 1001u);
  EXPECT_EQ(update.Percent, 100);
  EXPECT_EQ(update.Flags, kUpdAllSent);

  // Every block sent while the context is still marked known: the end is flagged, nothing placed.
  update.Flags = kUpdContextKnown;
  mask = kUpdBit;
  EXPECT_EQ(PackSetUpdBlk(packet, 924, mask, update, 6, 108), 0u);
  EXPECT_EQ(update.Flags, kUpdAllSent);
  EXPECT_EQ(mask, kUpdBit);
}

}  // namespace
}  // namespace qv
