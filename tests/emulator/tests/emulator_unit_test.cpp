// The emulator's own building blocks: version words, options and its frame coders.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "emulator/controller_emulator.h"
#include "emulator/emulator_options.h"
#include "engine/auth.h"
#include "engine/decode128.h"
#include "engine/frames.h"
#include "engine/hwinfo.h"
#include "engine/identify.h"
#include "engine/init_context.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"

namespace qv::emu {
namespace {

// A round trip: BuildVersionWord packs each configuration into a word and the engine's
// IdentifyController must read the same type, firmware and variant back. For example, type 5 with
// firmware 207 as Variant10F3 packs to 0xF3276A64, and the engine has to return 5 and 207 from it.
TEST(EmulatorVersion, EngineIdentifiesWhatTheEmulatorAnnounces) {
  const struct {
    uint8_t devType;
    uint32_t fw;
    Variant variant;
    uint8_t part3;
    uint8_t expectType;
  } cases[] = {
      {0, 102, Variant::Plain, 0, 0},     {1, 100, Variant::Plain, 0, 1},       {3, 111, Variant::Plain, 0, 3},
      {4, 105, Variant::Lite, 0, 4},      {5, 104, Variant::Plain, 1, 5},       {5, 209, Variant::Lite, 3, 5},
      {5, 301, Variant::Variant10, 0, 5}, {5, 207, Variant::Variant10F3, 0, 5}, {5, 104, Variant::Variant9, 0, 5},
      {5, 104, Variant::V51, 0, 5},       {6, 100, Variant::Plain, 1, 6},       {7, 101, Variant::Plain, 0, 7},
      {8, 100, Variant::Plain, 0, 8},
  };
  for (const auto& c : cases) {
    EmulatorConfig config;
    config.devType = c.devType;
    config.fw = c.fw;
    config.variant = c.variant;
    config.part3 = c.part3;
    QVDRV_HwInfo_t hw{};
    EXPECT_EQ(IdentifyController(BuildVersionWord(config), hw), c.expectType) << int(c.devType);
    EXPECT_EQ(hw.FwVersion, c.fw) << int(c.devType);
    EXPECT_EQ(hw.Lite != 0, c.variant == Variant::Lite) << int(c.devType);
    // Variant10F3 has its own word layout but raises the same engine flag as Variant10, so either
    // variant is expected to set it.
    EXPECT_EQ(hw.Variant10 != 0, c.variant == Variant::Variant10 || c.variant == Variant::Variant10F3);
    EXPECT_EQ(hw.Variant9 != 0, c.variant == Variant::Variant9);
    EXPECT_EQ(hw.V51 != 0, c.variant == Variant::V51);
  }
}

TEST(EmulatorOptions, CommandLine) {
  const char* argv[] = {"qv-emulator",      "--type",    "5", "--fw",      "104",     "--id",    "1234",      "--key",
                        "7777777777777777", "--split",   "3", "--garbage", "--frame", "base128", "--request", "32",
                        "--version",        "0xF327B323"};
  EmulatorConfig config;
  std::string error;
  ASSERT_TRUE(ParseOptions(int(std::size(argv)), argv, config, error)) << error;
  EXPECT_EQ(config.devType, 5);
  EXPECT_EQ(config.fw, 104u);
  EXPECT_EQ(config.id, 1234u);
  EXPECT_EQ(config.key, "7777777777777777");
  EXPECT_EQ(config.faults.splitWrites, 3);
  EXPECT_TRUE(config.faults.garbage);
  EXPECT_EQ(config.answerFrame, AnswerFrame::Base128);
  EXPECT_EQ(config.request, RequestKind::Id32);
  // A word given with --version is returned as it stands; the type and firmware parsed above stay
  // in the configuration but don't enter it.
  EXPECT_EQ(BuildVersionWord(config), 0xF327B323u);

  const std::vector<std::vector<const char*>> bad = {
      {"qv-emulator", "--type", "5"},                                   // no key
      {"qv-emulator", "--key", "short"},                                // not 16 characters
      {"qv-emulator", "--key", "7777777777777777", "--type", "256"},    // out of range
      {"qv-emulator", "--key", "7777777777777777", "--fw"},             // value missing
      {"qv-emulator", "--key", "7777777777777777", "--colour", "red"},  // unknown
      {"qv-emulator", "--key", "7777777777777777", "--split", "0"},
  };
  // Each bad line parses into a fresh configuration, so nothing set by an earlier line can
  // influence the next.
  for (const auto& args : bad) {
    EmulatorConfig other;
    EXPECT_FALSE(ParseOptions(int(args.size()), args.data(), other, error)) << args.back();
    EXPECT_FALSE(error.empty());
  }
}

// qv-emulator without arguments prints the usage: it names every option.
TEST(EmulatorOptions, TheUsageListsEveryOption) {
  const std::string usage = kUsage;
  for (const char* option :
       {"--type",    "--fw",      "--id",         "--key",           "--variant",   "--part3",          "--part4",
        "--version", "--request", "--frame",      "--seed",          "--throttle",  "--silence",        "--bad-crc",
        "--split",   "--garbage", "--two-frames", "--split-answers", "--wrong-key", "--first-part-only"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  // Flags that take no value: --split-answers directly follows --first-part-only and must be read
  // as an option of its own, not as a value.
  const char* argv[] = {"qv-emulator", "--key", "7777777777777777", "--first-part-only", "--split-answers"};
  EmulatorConfig config;
  std::string error;
  ASSERT_TRUE(ParseOptions(int(std::size(argv)), argv, config, error)) << error;
  EXPECT_TRUE(config.faults.firstPartOnly);
  EXPECT_TRUE(config.faults.splitAnswers);
}

TEST(EmulatorFrames, Base128TextDecodesToTheSameBytes) {
  // Seven bytes are 56 bits, which make eight characters of 7 bits. Forty bytes don't divide by
  // seven, so the last group is filled up to 42 and the padded end is covered too.
  Bytes data(40);
  // The multiplier is odd, so the 40 values all differ and a swapped or lost byte shows; several
  // are above 127, so the top bit is exercised as well.
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 37 + 11);
  const Bytes text = Encode128(data);
  ASSERT_EQ(text.size(), 48u);  // 6 groups of 8 for 42 bytes
  uint8_t out[42] = {};
  bool complete = true;
  // The result counts groups, not bytes: 48 / 8 = 6. Whole groups are written, which is why the
  // buffer holds 42 bytes although only 40 are compared.
  EXPECT_EQ(Decode128(out, text.data(), text.size(), complete), 6u);
  EXPECT_EQ(Bytes(out, out + 40), data);
}

TEST(EmulatorFrames, HostFramesAreTakenUpToTheirLineFeed) {
  Bytes pending = {'x', 'y', '?'};
  // Noise before a frame marker is dropped, while the marker itself stays in the buffer until its
  // line feed arrives in a later read.
  EXPECT_EQ(TakeHostFrame(pending).kind, HostFrame::None);
  EXPECT_EQ(pending, (Bytes{'?'}));
  const std::string bad = "123\n!12\n";
  pending.insert(pending.end(), bad.begin(), bad.end());
  // Each call takes one frame out of the buffer, a bad one included; otherwise the same bad frame
  // would block those behind it.
  EXPECT_EQ(TakeHostFrame(pending).kind, HostFrame::Bad);  // '?' with 3 digits
  EXPECT_EQ(TakeHostFrame(pending).kind, HostFrame::Bad);  // '!' too short
  EXPECT_TRUE(pending.empty());
}

TEST(EmulatorSession, CommandBeforeAuthorisationGetsARequest) {
  EmulatorConfig config;
  config.key = "7777777777777777";
  // The smallest identifier that no longer fits 16 bits, so the request must take the '#' form.
  config.id = 0x10000;
  ControllerEmulator controller(config);
  const std::string frame = "!0000" + std::string(32, '0') + "0000\n";  // zero CRC of zeros
  const Writes writes = controller.Receive(Bytes(frame.begin(), frame.end()));
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0][0], '#');  // identifier above 16 bits
  EXPECT_EQ(writes[0].size(), 1u + 60u + 2u);
  EXPECT_EQ(controller.Stats().authRequests, 1);
  EXPECT_FALSE(controller.InSession());
}

// A split answer: one frame per answer item, each frame in three writes of
// which none holds a whole frame; the engine gathers every item.
TEST(EmulatorSession, ASplitAnswerSendsAFramePerItemInPieces) {
  EmulatorConfig config;
  config.devType = 7;
  config.fw = 1;
  config.key = "7777777777777777";
  config.faults.splitAnswers = true;
  ControllerEmulator controller(config);
  EXPECT_EQ(controller.GapBetweenWritesMs(), kSplitGapMs);
  QVDRV_KeyTable_t keys{};
  ResetKeyStore(keys, "7777777777777777");
  auto ctx = std::make_unique<QVDRV_Context_t>();
  InitContext(*ctx, &keys, nullptr);
  // Runs one full round trip. The frame is passed from FrameKind on, since the text follows that
  // byte in the context and FrameLength counts both. Every write goes to RecvData separately, so
  // the engine has to join the pieces itself; the calls without data then work off the packets
  // still held.
  const auto exchange = [&](int32_t mask) {
    SendCmd(*ctx, mask);
    const Writes writes = controller.Receive(&ctx->FrameKind, ctx->FrameLength);
    for (const Bytes& w : writes) RecvData(*ctx, w.data(), w.size());
    while (ctx->Answer.Held > 0) RecvData(*ctx, nullptr, 0);
    return writes;
  };
  // Outside a session any command is answered with an authorisation request, and mask -1 then
  // sends the host's reply to it. The order matters: the reply is built from the request just
  // received.
  exchange(0x80);
  ASSERT_NE(ctx->Device.AnsweredMask & kAuthRequestMark, 0u);
  exchange(-1);
  ASSERT_TRUE(controller.InSession());
  // Clears the mark the request left, so that the mask compared at the end holds only the items
  // answered by the next exchange.
  ctx->Device.AnsweredMask = 0;
  // The mask has bits 4, 5, 7 and 15 set: four items, each a frame in three writes, hence 12.
  const Writes writes = exchange(0x80B0);  // GetHwInfo, GetStat, GetProfil1, GetProfil2
  ASSERT_EQ(writes.size(), 12u);
  for (size_t i = 0; i < writes.size(); ++i) {
    // Writes 0, 3, 6 and 9 open a frame and writes 2, 5, 8 and 11 close one; no piece may look
    // like a frame by itself.
    EXPECT_EQ(writes[i].front() == kFrameBase64, i % 3 == 0) << i;
    EXPECT_EQ(writes[i].back() == '\n', i % 3 == 2) << i;
  }
  EXPECT_EQ(ctx->Device.AnsweredMask, 0x80B0u);
}

}  // namespace
}  // namespace qv::emu
