// Statistics, confirmations, the server address and a whole firmware
// update against the emulated controller.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "emulator_link.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/firmware_image.h"
#include "engine/md5_digest.h"
#include "engine/update_blocks.h"

namespace qv {
namespace {

using test::EmulatorLink;
using test::Model;

constexpr uint32_t kGetStat = 0x8000;
constexpr uint32_t kGetUpdCtx = 0x400;
constexpr uint32_t kSetUpdBlk = 0x40000;

// Each counter has its own value, so two fields swapped in a layout show up in the comparison.
emu::StatState Counters() {
  emu::StatState s;
  s.smsIn = 1;
  s.smsOut = 2;
  s.smsDecoded = 3;
  s.powerOns = 4;
  s.resets = 5;
  s.simChanges = 6;
  s.authErrors = 7;
  s.runSeconds = 7200;
  s.gprsIn = 100000;
  s.gprsOut = 200000;
  // In hundredths: the models that report it give the text -12,34, with a comma.
  s.value = -1234;
  return s;
}

TEST(EmulatorService, StatisticsOfEveryForm) {
  const struct {
    uint8_t devType;
    uint32_t fw;
    // False where the form lacks the SMS and SIM change counters, which must then read 0; resets
    // does the same for the reset counter.
    bool allCounters;
    bool resets;
    const char* value;
  } cases[] = {{0, 104, true, true, ""},        {3, 102, true, false, ""},  {4, 110, true, false, "-12,34"},
               {5, 102, true, false, "-12,34"}, {6, 108, false, false, ""}, {7, 101, true, false, "-12,34"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.devType) + "/" + std::to_string(c.fw));
    emu::EmulatorConfig config = Model(c.devType, c.fw);
    config.stat = Counters();
    EmulatorLink link(config);
    ASSERT_TRUE(link.Connect());
    ASSERT_EQ(link.Exchange(kGetStat), kGetStat);
    const QVDRV_Stat_t& st = link.Device().Stat;
    EXPECT_EQ(st.RunTime, c.devType == 6 ? 7200u : 240u);  // 7200 s; in half-minutes but for the WiFi model
    EXPECT_EQ(st.GprsIn, 100000u);
    EXPECT_EQ(st.GprsOut, 200000u);
    EXPECT_EQ(st.PowerOns, 4);
    EXPECT_EQ(st.AuthErrors, 7);
    EXPECT_EQ(st.SmsIn, c.allCounters ? 1 : 0);
    EXPECT_EQ(st.SmsDecoded, c.allCounters ? 3 : 0);
    EXPECT_EQ(st.SimChanges, c.allCounters ? 6 : 0);
    EXPECT_EQ(st.Resets, c.resets ? 5 : 0);
    EXPECT_STREQ(st.ValueText, c.value);
    EXPECT_EQ(link.Device().RefusedMask, 0u);
  }
}

// A refusal still counts as an answer: both bits come back from Exchange, and RefusedMask alone
// tells that the statistics were turned down while the other command went through.
TEST(EmulatorService, RefusedStatistics) {
  emu::EmulatorConfig config = Model(3, 110);
  config.stat.status = 2;
  EmulatorLink link(config);
  ASSERT_TRUE(link.Connect());
  EXPECT_EQ(link.Exchange(kGetStat | 0x2000000), kGetStat | 0x2000000);
  EXPECT_EQ(link.Device().RefusedMask, kGetStat);
}

TEST(EmulatorService, ConfirmationsAndTheVoiceCall) {
  EmulatorLink link(Model(5, 104));
  ASSERT_TRUE(link.Connect());
  // Nine commands share one exchange. Getting the whole mask back means that none stayed
  // unanswered, and commandsSeen confirms that the controller met exactly these.
  const uint32_t mask = 0x1 | 0x100 | 0x2000 | 0x4000 | 0x10000 | 0x80000 | 0x400000 | 0x2000000 | 0x40;
  const char* number = "79001234567";
  link.ctx->ParamPointers.CallNumber = number;
  // Set beforehand so that the zero expected below shows the exchange clearing it.
  link.Device().LinkFlags = kLinkVcCallNonZero;
  EXPECT_EQ(link.Exchange(mask), mask);
  EXPECT_EQ(link.Device().LinkFlags, 0);
  EXPECT_EQ(link.controller->Stats().commandsSeen, mask);
}

TEST(EmulatorService, ServerAddressWrittenAndReadBack) {
  EmulatorLink link(Model(5, 104));
  ASSERT_TRUE(link.Connect());
  // The edits go into a copy, not into the device's profile. The context keeps only a pointer to
  // it, so the copy has to live until the exchanges are over.
  QVDRV_Profile_t profile = link.Device().Profile;
  std::strcpy(profile.ServerText, "srv.example.net");
  profile.ServerPort = 5555;
  link.ctx->ParamPointers.Profile = &profile;
  EXPECT_EQ(link.Exchange(0x800000), 0x800000u);
  EXPECT_EQ(link.Exchange(0x1000000), 0x1000000u);
  EXPECT_STREQ(link.Device().Profile.ServerText, "srv.example.net");
  EXPECT_EQ(link.Device().Profile.ServerPort, 5555);
}

// A valid image of n body blocks in a 128 KB buffer.
std::vector<uint8_t> Image(uint32_t n) {
  std::vector<uint8_t> image(kFirmwareImageRoom);
  // The fixed seed gives the same image in every run.
  std::mt19937 random(7);
  // The body starts one block in, behind the header block, so n + 1 blocks have to fit into
  // kFirmwareImageRoom.
  for (size_t i = 0; i < n * kFirmwareBlock; ++i) image[kFirmwareBlock + i] = uint8_t(random());
  // The header is filled in order of dependence: the block count at 0, the digest of the finished
  // body at 4 to 19, then at 20 the CRC over those 20 bytes. Changing the body or the count later
  // makes the CRC stale.
  PutLe32(image.data(), n);
  Md5Digest(image.data() + kFirmwareBlock, n * kFirmwareBlock, image.data() + 4);
  PutLe32(image.data() + 20, Crc32(image.data(), 20));
  PutLe32(image.data() + 24, 0xFFFA2400);  // type 5, version 2.04
  PutLe32(image.data() + 28, 86400);
  return image;
}

// GetTechPrm as the engine builds it (kind and five bytes, the odometer value
// big-endian) and the emulator walks and answers it, per model.
TEST(EmulatorService, TechnicalRequestsByModel) {
  constexpr uint32_t kGetTechPrm = 0x8000000;
  const struct {
    uint8_t devType;
    uint32_t fw;
    emu::Variant variant;
    uint8_t asked;
    uint8_t sent;  // what the engine makes of it
    emu::Bytes args;
  } cases[] = {
      {5, 211, emu::Variant::Plain, 0x20, 0x20, {0, 0, 0, 0, 0}},
      {5, 104, emu::Variant::Plain, 0x80, 0x80, {0, 0, 0, 0, 0}},
      {5, 211, emu::Variant::Plain, 0x90, 0x90, {0x00, 0x01, 0xE2, 0x40, 0x00}},  // 123456 m
      {3, 120, emu::Variant::Plain, 0x80, 0x00, {0, 0, 0, 0, 0}},                 // another request: kind 0
      {4, 113, emu::Variant::Plain, 0x20, 0x20, {0, 0, 0, 0, 0}},
      {5, 300, emu::Variant::Variant10, 0x20, 0x00, {0, 0, 0, 0, 4}},  // the fixed request
  };
  for (const auto& c : cases) {
    EmulatorLink link(Model(c.devType, c.fw, c.variant));
    ASSERT_TRUE(link.Connect());
    link.ctx->Params.TechPrmReq = c.asked;
    // Set for every row, but only the odometer request 0x90 carries it: 123456 is 0x0001E240, sent
    // as 00 01 E2 40 and a zero byte.
    link.ctx->Params.TechPrmWord = 123456;
    EXPECT_EQ(link.Exchange(kGetTechPrm), kGetTechPrm) << int(c.devType) << " " << int(c.asked);
    // Each row has its own link and controller, so exactly one request may have been recorded.
    ASSERT_EQ(link.controller->TechRequests().size(), 1u);
    EXPECT_EQ(link.controller->TechRequests()[0].kind, c.sent);
    EXPECT_EQ(link.controller->TechRequests()[0].args, c.args);
  }
  // Below firmware 211 the odometer request is dropped: nothing is sent.
  EmulatorLink old(Model(5, 210));
  ASSERT_TRUE(old.Connect());
  old.ctx->Params.TechPrmReq = 0x90;
  old.Exchange(kGetTechPrm);
  EXPECT_TRUE(old.controller->TechRequests().empty());
}

TEST(EmulatorService, AWholeFirmwareUpdateAndItsResume) {
  // 20 body blocks and the header block make the 21 blocks that the counts and percentages below
  // refer to.
  std::vector<uint8_t> image = Image(20);
  ASSERT_TRUE(CheckFirmwareImage(image.data(), image.size(), nullptr, nullptr));
  // The link gets a bare pointer into the vector, so image must neither be resized nor destroyed
  // while the link is in use; the last step edits it in place.
  EmulatorLink link(Model(5, 104), image.data());
  ASSERT_TRUE(link.Connect());
  QVDRV_UpdCtx_t& update = link.ctx->Update;

  ASSERT_EQ(link.Exchange(kGetUpdCtx), kGetUpdCtx);
  EXPECT_EQ(update.Flags, kUpdContextKnown);
  EXPECT_EQ(update.Blocks, 0u);
  EXPECT_EQ(link.Exchange(kSetUpdBlk), kSetUpdBlk);  // 7 blocks from block 0
  EXPECT_EQ(update.Blocks, 7u);
  EXPECT_EQ(link.controller->Update().BlocksHeld(), 7u);

  // The link drops; the controller tells how far it got.
  update.Flags = 0;
  update.Blocks = 0;
  ASSERT_EQ(link.Exchange(kGetUpdCtx), kGetUpdCtx);
  EXPECT_EQ(update.Flags, kUpdContextKnown);
  EXPECT_EQ(update.Blocks, 7u);
  // Integer division: 700 / 21 gives 33.
  EXPECT_EQ(update.Percent, 7 * 100 / 21);

  // Fourteen blocks remain, two exchanges at seven blocks each; the limit of 10 only keeps a
  // stalled update from looping forever.
  for (int i = 0; i < 10 && !(update.Flags & kUpdAllSent); ++i) EXPECT_EQ(link.Exchange(kSetUpdBlk), kSetUpdBlk);
  EXPECT_TRUE(update.Flags & kUpdAllSent);
  EXPECT_EQ(update.Percent, 100);
  const std::vector<uint8_t>& held = link.controller->Update().Image();
  ASSERT_EQ(held.size(), 21 * kFirmwareBlock);
  EXPECT_EQ(0, std::memcmp(held.data(), image.data(), held.size()));

  // Asking again after completion with the same image must report all 21 blocks held and no
  // restart.
  ASSERT_EQ(link.Exchange(kGetUpdCtx), kGetUpdCtx);
  EXPECT_EQ(update.Blocks, 21u);
  EXPECT_EQ(update.Percent, 100);
  EXPECT_EQ(update.Flags & kUpdRestart, 0);

  // A different image restarts from block 0.
  image[kFirmwareBlock + 5] ^= 1;
  // Digest first, then the CRC that covers it, so the header matches the altered body and the
  // image differs from the held one only in content.
  Md5Digest(image.data() + kFirmwareBlock, 20 * kFirmwareBlock, image.data() + 4);
  PutLe32(image.data() + 20, Crc32(image.data(), 20));
  ASSERT_EQ(link.Exchange(kGetUpdCtx), kGetUpdCtx);
  EXPECT_TRUE(update.Flags & kUpdRestart);
  EXPECT_EQ(update.Blocks, 0u);
}

}  // namespace
}  // namespace qv
