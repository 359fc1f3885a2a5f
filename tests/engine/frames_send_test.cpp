// SendCmd: the frame kind per model, the empty mask and the commands that
// wait for authorisation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/payload.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using test::Bytes;

// Returns the mask bits that SendCmd did not send. The log is handed over only when the caller
// asks for it.
uint32_t Send(QVDRV_Context_t& ctx, int32_t mask, std::string* log = nullptr) {
  testing::internal::CaptureStdout();
  const uint32_t rest = SendCmd(ctx, mask);
  const std::string text = testing::internal::GetCapturedStdout();
  if (log) *log = text;
  return rest;
}

// The plain payload of the command frame in the context, decrypted under its session key.
Bytes PlainPayload(QVDRV_Context_t& ctx, size_t padded) {
  // Decryption works in place, so it runs on a copy and the frame in the context stays as it was
  // sent. The padded length must be a whole number of blocks.
  Bytes payload(ctx.Output.Items, ctx.Output.Items + padded);
  EXPECT_TRUE(DecryptPayload(ctx.Security, payload.data(), padded));
  return payload;
}

TEST(FrameSend, FrameKindFollowsTypeAndFirmware) {
  // Types 3 and 4 are tried on both sides of their limits: 0xAA starts at firmware 111 for type 3
  // and at 105 for type 4. The other types are tried with one firmware each.
  const struct {
    uint8_t devType;
    uint32_t fw;
    uint8_t kind;
  } cases[] = {
      {0, 100, '!'},  {1, 100, '!'},  {2, 100, '!'},  {3, 110, '!'},  {3, 111, 0xAA}, {4, 104, '!'},
      {4, 105, 0xAA}, {5, 100, 0xAA}, {6, 100, 0xAA}, {7, 100, 0xAA}, {8, 100, 0xAA}, {255, 0, '!'},
  };
  for (const auto& c : cases) {
    auto ctx = test::NewContext();
    test::UseVectorKeys(*ctx);
    ctx->DevType = c.devType;
    ctx->Device.HwInfo.FwVersion = c.fw;
    EXPECT_EQ(Send(*ctx, 0x80), 0u);
    EXPECT_EQ(ctx->FrameKind, c.kind) << int(c.devType) << " " << c.fw;
    // The line feed is the last but one byte that FrameLength counts.
    EXPECT_EQ(ctx->FrameText[ctx->FrameLength - 2], '\n');
  }
}

TEST(FrameSend, EmptyMaskLeavesThePreviousFrame) {
  auto ctx = test::NewContext();
  test::UseVectorKeys(*ctx);
  ctx->DevType = 5;
  Send(*ctx, 0x80);
  const Bytes before = test::FrameBytes(*ctx);
  std::string log;
  EXPECT_EQ(Send(*ctx, 0, &log), 0u);
  EXPECT_EQ(log, "");
  // A frame built earlier can still be read after a call with nothing to send.
  EXPECT_EQ(test::FrameBytes(*ctx), before);
}

TEST(FrameSend, ProfileAndKeyItemsWaitUntilTheControllerIsAuthorised) {
  auto ctx = test::NewContext();
  ctx->DevType = 5;
  ctx->Device.HwInfo.FwVersion = 104;
  std::memcpy(ctx->Params.NewKey, "0123456789ABCDEF", 16);
  std::string log;
  // Of the three parts only 0x80 goes out; 0x0C and 0x800 come back as still to be sent, so the
  // caller can try them again later.
  EXPECT_EQ(Send(*ctx, 0x0C | 0x800 | 0x80, &log), 0x0Cu | 0x800u);
  EXPECT_NE(log.find("c:GetHwInfo"), std::string::npos) << log;
  EXPECT_EQ(log.find("c:SetKey"), std::string::npos) << log;
  EXPECT_EQ(PlainPayload(*ctx, 16)[0], 0x04);  // GetHwInfo alone
  // LastKey must not change while the key command is withheld, or it would name a key the
  // controller never got.
  EXPECT_EQ(Bytes(ctx->Security.LastKey, ctx->Security.LastKey + 16), Bytes(16, 0));

  // Only withheld commands: an empty packet still goes out, so the controller asks for authorisation.
  EXPECT_EQ(Send(*ctx, 0x800), 0x800u);
  EXPECT_GT(ctx->FrameLength, 0);
  EXPECT_EQ(PlainPayload(*ctx, 16)[0], 0xFF);

  // With the flag set the same mask 0x800 is sent in full, and only now is NewKey copied to
  // LastKey.
  ctx->Security.SecFlags |= kSecAuthorised;
  EXPECT_EQ(Send(*ctx, 0x800), 0u);
  EXPECT_EQ(Bytes(ctx->Security.LastKey, ctx->Security.LastKey + 16), test::FromText("0123456789ABCDEF"));
}

}  // namespace
}  // namespace qv
