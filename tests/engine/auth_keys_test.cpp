// Authorisation: identification from the version word, the key search, the
// session key and the answer block, built by hand from known challenges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/auth.h"
#include "engine/identify.h"
#include "engine/random_gen.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::FromHex;
using test::FromText;

// '?' request of controller 0x04D2 under "7777777777777777": challenge
// C0FFEE00112233445566778899AABBCC, version word FFFA1412 (type 5, 1.4).
const Bytes kRequest16 = FromText("?04D2FF6FC6A8C43DCCCB1E052DB0543ABB632298FF27FFFA141249DB\r\n");
// '#' request of controller 0x00012345 under "k3y-F0r-T3st-#42": challenge
// 8F3A0C71D2E4B65909A7F1C3E52D6B48, version word F327B323.
const Bytes kRequest32 = FromText("#00012345DB2F478017B2A6E1910341CB1200E95DFC1F7019F327B323BA11\r\n");

struct AuthKeys : ::testing::Test {
  QVDRV_KeyTable_t keys{};
  std::unique_ptr<QVDRV_Context_t> ctx;
  std::string log;

  void SetUp() override {
    ResetKeyStore(keys, "7777777777777777");
    Restart();
  }
  // A fresh link whose ring is the vector ring and stays so until the answer.
  void Restart() {
    // The new context starts with stirring on and a ring of its own, so the ring is overwritten
    // and the flags are cleared after it is made. With the stirring flag off NextRandom changes
    // nothing, and the results worked out by hand stay valid.
    ctx = test::NewContext(&keys);
    std::memcpy(ctx->Security.RandomRing, test::kVectorRing.data(), 16);
    ctx->Security.SecFlags = 0;
  }
  void Receive(const Bytes& bytes) {
    testing::internal::CaptureStdout();
    RecvData(*ctx, bytes.data(), bytes.size());
    log = testing::internal::GetCapturedStdout();
  }
  // Copies 16 bytes whatever the text's length, so a key given here must have at least 16
  // characters.
  void SetUserKey(const char* key) { std::memcpy(keys.UserKey, key, 16); }
  Bytes SessionKey() const { return Bytes(ctx->Security.SessionKey, ctx->Security.SessionKey + 16); }
  Bytes MixBytes() const { return Bytes(ctx->Security.MixBytes, ctx->Security.MixBytes + 4); }
};

TEST_F(AuthKeys, DefaultKeyRequestAndItsAnswer) {
  Receive(kRequest16);
  EXPECT_EQ(GetAuthState(*ctx), kAuthDefaultKey);
  EXPECT_EQ(ctx->Device.AnsweredMask, kAuthRequestMark);
  EXPECT_EQ(ctx->DeviceId, 0x04D2u);
  EXPECT_EQ(ctx->DevType, 5);
  // The version word's digits 1 and 4 give 1 * 100 + 4 = 104.
  EXPECT_EQ(ctx->Device.HwInfo.FwVersion, 104u);
  // "a?4" belongs to the '?' form of the request; the '#' form prints "a#4". Both sizes print as
  // -1 because this version word gives none.
  EXPECT_EQ(log, "*** a?4\n\n *** AUTH_FLASH: Sz=1 SectorSz=-1 UpdateSz=-1");
  // K = C0FFEE0011223344 0011223344556677; session key = AES(K, key)
  EXPECT_EQ(SessionKey(), FromHex("A7CCC1885957A5F3D189FD8FBD07E981"));
  EXPECT_EQ(ctx->Device.HwInfo.KeyCheck, 0xFB43);
  EXPECT_EQ(MixBytes(), FromHex("44991144"));

  testing::internal::CaptureStdout();
  EXPECT_EQ(SendCmd(*ctx, -1), 0u);
  log = testing::internal::GetCapturedStdout();
  EXPECT_EQ(log.rfind("--- ComAuthAns -- [", 0), 0u) << log;
  // '?', 4 digits of identifier, 32 digits of the encrypted block, 8 digits that the wide
  // request's answer has too, 8 digits of MixBytes (44991144) and 4 closing digits, then LF CR: 1
  // + 4 + 32 + 8 + 8 + 4 + 2 = 59.
  EXPECT_EQ(test::FrameBytes(*ctx), FromText("?04D2B323791C2A89D02EE639EAD3D1FFBF4854489AA044991144AB56\n\r"));
  EXPECT_EQ(ctx->FrameLength, 59);
  // Restart had cleared the flag, so it is the sending of the answer that turns stirring on again.
  EXPECT_TRUE(ctx->Security.SecFlags & kSecStirring);
}

TEST_F(AuthKeys, WideRequestWithTheUserKeyAnswersWithTheLow16Bits) {
  SetUserKey("k3y-F0r-T3st-#42");
  Receive(kRequest32);
  EXPECT_EQ(GetAuthState(*ctx), kAuthUserKey);
  EXPECT_EQ(ctx->DeviceId, 0x12345u);
  EXPECT_EQ(log.rfind("*** a#4\n", 0), 0u) << log;
  EXPECT_EQ(ctx->DevType, 5);
  EXPECT_TRUE(ctx->Device.HwInfo.Variant10);
  EXPECT_EQ(SessionKey(), FromHex("01F67221D224AC6AF5D17D322862F327"));
  EXPECT_EQ(ctx->Device.HwInfo.KeyCheck, 0x13FB);
  EXPECT_EQ(MixBytes(), FromHex("51115021"));

  testing::internal::CaptureStdout();
  SendCmd(*ctx, -1);
  testing::internal::GetCapturedStdout();
  // The identifier is cut to 2345 and the answer uses the '?' form, although the request came in
  // the '#' form with all 32 bits.
  EXPECT_EQ(test::FrameBytes(*ctx), FromText("?2345E11813A642042C0684B2F9F596CD9F5954489AA0511150211269\n\r"));
}

// An entry for the controller's identifier decides alone: the first one found is tried, and if its
// key is wrong or null, neither a second entry nor the user key nor the last key gets a turn.
// Without an entry the user key is tried, then the key last sent with SetKey. A table key and the
// user key give the same state.
TEST_F(AuthKeys, KeySearchOrder) {
  const char* kWrong = "wrong-key-000000";
  const char* kRight = "k3y-F0r-T3st-#42";
  const struct {
    const char* name;
    const char* user;
    const char* last;
    int entries;  // table entries for id 0x2345: their keys below
    const char* first;
    const char* second;
    uint16_t count;
    int state;
  } cases[] = {
      {"user key", kRight, nullptr, 0, nullptr, nullptr, 0, kAuthUserKey},
      {"table key", kWrong, nullptr, 1, kRight, nullptr, 1, kAuthUserKey},
      {"table key decides alone", kRight, kRight, 1, kWrong, nullptr, 1, kAuthNone},
      {"first of two entries", kWrong, nullptr, 2, kWrong, kRight, 2, kAuthNone},
      {"first of two entries fits", kWrong, nullptr, 2, kRight, kWrong, 2, kAuthUserKey},
      {"last SetKey key", kWrong, kRight, 0, nullptr, nullptr, 0, kAuthLastKey},
      {"null table key", kRight, nullptr, 1, nullptr, nullptr, 1, kAuthNone},
      {"nothing fits", kWrong, kWrong, 0, nullptr, nullptr, 0, kAuthNone},
  };
  for (const auto& c : cases) {
    ResetKeyStore(keys, "7777777777777777");
    SetUserKey(c.user);
    // The cases without entries have Count 0, so the filler entry written next lies outside the
    // counted part.
    keys.Count = c.count;
    keys.Ids[0] = 0x1111;  // another controller
    keys.Keys[0] = kWrong;
    if (c.entries >= 1) {
      keys.Ids[0] = 0x2345;
      keys.Keys[0] = c.first;
    }
    if (c.entries >= 2) {
      keys.Ids[1] = 0x2345;
      keys.Keys[1] = c.second;
    }
    Restart();
    // LastKey lives in the context, so it can only be set after Restart has made the new one.
    if (c.last) std::memcpy(ctx->Security.LastKey, c.last, 16);
    Receive(kRequest32);
    EXPECT_EQ(GetAuthState(*ctx), c.state) << c.name;
    if (c.state == kAuthNone) {
      EXPECT_EQ(ctx->Security.SecFlags & 0x700, 0x500u) << c.name;
      EXPECT_EQ(ctx->DevType, 5) << c.name;  // identified all the same
    }
  }
}

// The table entry for this very controller holds a wrong key, which would refuse the request if it
// were asked first.
TEST_F(AuthKeys, DefaultKeyWinsWhateverTheTableHolds) {
  keys.Count = 1;
  keys.Ids[0] = 0x04D2;
  keys.Keys[0] = "wrong-key-000000";
  Restart();
  Receive(kRequest16);
  EXPECT_EQ(GetAuthState(*ctx), kAuthDefaultKey);
}

TEST_F(AuthKeys, TableCountAbove256IsCut) {
  keys.Count = 300;
  // No entry before index 255 may match, since the first match decides. Index 255 is the last one
  // inside the limit of 256 and must still be reached with Count at 300.
  for (int i = 0; i < kKeyTableRoom; ++i) keys.Ids[i] = 0x1111;
  keys.Ids[255] = 0x2345;
  keys.Keys[255] = "k3y-F0r-T3st-#42";
  Restart();
  Receive(kRequest32);
  EXPECT_EQ(GetAuthState(*ctx), kAuthUserKey);
}

TEST_F(AuthKeys, DefaultKeyComesFromTheCaller) {
  ResetKeyStore(keys, "k3y-F0r-T3st-#42");
  // ResetKeyStore puts the default key into UserKey as well. Both therefore fit the next request,
  // and the state kAuthDefaultKey shows that the default key goes before the user key.
  EXPECT_EQ(std::string(keys.UserKey, 16), "k3y-F0r-T3st-#42");
  Restart();
  Receive(kRequest32);
  EXPECT_EQ(GetAuthState(*ctx), kAuthDefaultKey);
  Restart();
  Receive(kRequest16);  // the built-in key of the other controller is no longer known
  EXPECT_EQ(GetAuthState(*ctx), kAuthNone);
}

TEST_F(AuthKeys, RefusedRequestAfterAnAuthorisationClearsTheState) {
  Receive(kRequest16);
  ASSERT_EQ(GetAuthState(*ctx), kAuthDefaultKey);
  // The stores hold no key for this second controller. The earlier authorisation must not survive,
  // while the identification is replaced by that of the new version word, 2.7 or 207.
  Receive(kRequest32);
  EXPECT_EQ(GetAuthState(*ctx), kAuthNone);
  EXPECT_TRUE(ctx->Device.HwInfo.Variant10);
  EXPECT_EQ(ctx->Device.HwInfo.FwVersion, 207u);
  // Restart left stirring off, so the refused request itself has turned it on: no answer will
  // follow that needs the ring unchanged.
  EXPECT_TRUE(ctx->Security.SecFlags & kSecStirring);
}

TEST_F(AuthKeys, RingStaysFromRequestToAnswer) {
  ctx = test::NewContext(&keys);  // stirring on
  Receive(kRequest16);
  ASSERT_EQ(GetAuthState(*ctx), kAuthDefaultKey);
  const Bytes ring(ctx->Security.RandomRing, ctx->Security.RandomRing + 16);
  const Bytes session = SessionKey();
  // Neither stray bytes nor an ordinary command may stir the ring between the request and its
  // answer, and the session key must stay too.
  Receive(FromText("noise"));
  testing::internal::CaptureStdout();
  SendCmd(*ctx, 0x80);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Bytes(ctx->Security.RandomRing, ctx->Security.RandomRing + 16), ring);
  EXPECT_EQ(SessionKey(), session);

  testing::internal::CaptureStdout();
  SendCmd(*ctx, -1);
  testing::internal::GetCapturedStdout();
  const uint32_t slot = ctx->Security.SecFlags & kSecRingSlotMask;
  // Once the answer is out, even an empty receive stirs once and moves to the next of the four
  // slots; after slot 3 comes slot 0.
  Receive({});
  EXPECT_EQ(ctx->Security.SecFlags & kSecRingSlotMask, (slot + 1) & 3);
}

// Any number of steps from any state, also through 0, as single steps give.
TEST(AuthRandom, ManyStepsEqualSingleSteps) {
  // Reference for one step: shift right and fill bit 31 with bit 1 XOR bit 4 of the old value.
  // Zero would stay zero for good, so it is first replaced by 0x80000000; a step from 0 therefore
  // gives 0x40000000.
  const auto single = [](uint32_t x, int steps) {
    for (int i = 0; i < steps; ++i) {
      if (x == 0) x = 0x80000000;
      x = (x >> 1) | ((((x >> 1) ^ (x >> 4)) & 1) << 31);
    }
    return x;
  };
  // The small values make the register pass through 0: from 1 the only set bit falls out and
  // nothing comes in at the top, so the step after it has to start from 0x80000000.
  std::vector<uint32_t> starts = {0, 1, 2, 3, 0x1FFF, 0x2000, 0x2001, 0x3FFF, 0x4000, 0x80000000u, 0xFFFFFFFFu};
  uint32_t seed = 0x12345678;
  for (int i = 0; i < 200; ++i) starts.push_back(seed = seed * 1664525u + 1013904223u);
  // Shifting by 16 to 31 keeps 16 bits down to 1, which adds more starting values with an empty
  // upper half.
  for (int i = 0; i < 50; ++i) starts.push_back((seed = seed * 1664525u + 1013904223u) >> (16 + i % 16));
  // LfsrStep(x, n) makes n + 1 steps, so n from 0 to 255 covers 1 to 256 steps. n is an int
  // because a uint8_t would wrap and never end the loop.
  for (const uint32_t x : starts)
    for (int n = 0; n < 256; ++n) ASSERT_EQ(LfsrStep(x, uint8_t(n)), single(x, n + 1)) << std::hex << x << " " << n;
}

TEST(AuthRandom, GeneratorSteps) {
  EXPECT_EQ(LfsrStep(0, 0), 0x40000000u);
  EXPECT_EQ(LfsrStep(0x40000000, 0), LfsrStep(0, 1));
  QVDRV_Security_t security{};
  InitRandom(security, nullptr);
  EXPECT_EQ(security.SecFlags, kSecStirring);  // four stirs: back at slot 0
  for (uint32_t i = 1; i <= 5; ++i) {
    NextRandom(security);
    EXPECT_EQ(security.SecFlags & kSecRingSlotMask, i % 4);
  }
  // Clearing the flags turns stirring off; the register must then stay as it is.
  security.SecFlags = 0;
  const uint32_t lfsr = security.Lfsr;
  NextRandom(security);
  EXPECT_EQ(security.Lfsr, lfsr);
}

TEST(AuthContext, InitContextStartsUnauthorisedWithTheKeyTable) {
  QVDRV_KeyTable_t keys{};
  uint8_t image[16];
  auto ctx = std::make_unique<QVDRV_Context_t>();
  // Filled with a non-zero pattern, so that a field InitContext leaves unset does not pass for a
  // cleared one.
  std::memset(ctx.get(), 0x5C, sizeof *ctx);
  InitContext(*ctx, &keys, image);
  EXPECT_EQ(ctx->DevType, kDevTypeUnknown);
  EXPECT_EQ(ctx->Security.KeyTable, &keys);
  EXPECT_EQ(ctx->Update.Image, image);
  EXPECT_EQ(GetAuthState(*ctx), kAuthNone);
  EXPECT_EQ(ctx->RecvCount, 0u);
  EXPECT_EQ(ctx->Security.LastKey[0], 0);
  EXPECT_EQ(ctx->Security.SecFlags, kSecStirring);
}

TEST(AuthIdentify, VersionWords) {
  constexpr int32_t K = 1024;
  // In 0xFFFA1412 the digits 1 and 4 give firmware 104, then 1 is the flash code and 2 the
  // hardware code. In 0xFFFA1334, firmware 103, the last two digits are version parts 3 and 4
  // instead, and the codes are 3 and 0. A word without a known prefix is read byte by byte:
  // 0xFFF21234 gives 255 * 100 + 242 = 25742, parts 0x12 and 0x34. A size of -1 means the word
  // tells none.
  const struct {
    uint32_t v;
    uint8_t devType;
    uint32_t fw;
    uint8_t part3, part4, hwCode, flashCode;
    int32_t sector, update;
    const char* variant;  // "", "lite", "5.1", "9", "10"
  } cases[] = {
      {0xF327B323, 5, 207, 0, 0, 5, 1, 128 * K, 512 * K, "10"},
      {0xF3100000, 5, 100, 0, 0, 0, 0, 32 * K, 256 * K, "10"},
      {0xFFF31234, 5, 102, 3, 4, 3, 0, -1, -1, "10"},
      {0xFFF41234, 5, 102, 3, 4, 3, 0, -1, -1, "9"},
      {0xFFF51412, 5, 104, 1, 0, 2, 1, -1, -1, "5.1"},
      {0xFFF61234, 8, 102, 1, 0, 4, 3, -1, -1, ""},
      {0xFFF71234, 7, 102, 1, 0, 4, 3, -1, -1, ""},
      {0xFFF81045, 6, 100, 1, 0, 5, 0, 64 * K, 256 * K, ""},
      {0xFFF92934, 5, 209, 1, 0, 4, 1, 32 * K, 512 * K, "lite"},
      {0xFFFA1412, 5, 104, 1, 0, 2, 1, -1, -1, ""},
      {0xFFFA2734, 5, 207, 1, 0, 4, 3, -1, -1, ""},
      {0xFFFA28D6, 5, 208, 1, 0, 6, 1, 256 * K, 512 * K, ""},
      {0xFFFA1334, 5, 103, 3, 4, 3, 0, -1, -1, ""},
      {0xFFFB1234, 4, 102, 3, 4, 3, 0, -1, -1, "lite"},
      {0xFFFC1234, 4, 102, 3, 4, 3, 0, -1, -1, ""},
      {0xFFFD1234, 3, 102, 3, 4, 3, 0, -1, -1, ""},
      {0xFFFE1234, 2, 102, 3, 4, 3, 0, -1, -1, ""},
      {0xFFFF1234, 1, 102, 3, 4, 3, 0, -1, -1, ""},
      {0x01020304, 0, 102, 3, 4, 3, 0, -1, -1, ""},
      {0xFFF21234, 0, 25742, 0x12, 0x34, 3, 0, -1, -1, ""},
  };
  for (const auto& c : cases) {
    QVDRV_HwInfo_t hw{};
    EXPECT_EQ(IdentifyController(c.v, hw), c.devType) << std::hex << c.v;
    EXPECT_EQ(hw.FwVersion, c.fw) << std::hex << c.v;
    EXPECT_EQ(hw.VerPart3, c.part3) << std::hex << c.v;
    EXPECT_EQ(hw.VerPart4, c.part4) << std::hex << c.v;
    EXPECT_EQ(hw.HwCode, c.hwCode) << std::hex << c.v;
    EXPECT_EQ(hw.FlashCode, c.flashCode) << std::hex << c.v;
    EXPECT_EQ(hw.SectorSize, c.sector) << std::hex << c.v;
    EXPECT_EQ(hw.UpdateSize, c.update) << std::hex << c.v;
    const std::string variant = c.variant;
    // The four flags exclude one another; an empty variant text demands that all of them are
    // clear.
    EXPECT_EQ(hw.Lite, variant == "lite") << std::hex << c.v;
    EXPECT_EQ(hw.V51, variant == "5.1") << std::hex << c.v;
    EXPECT_EQ(hw.Variant9, variant == "9") << std::hex << c.v;
    EXPECT_EQ(hw.Variant10, variant == "10") << std::hex << c.v;
  }
  QVDRV_HwInfo_t hw{};
  IdentifyController(0xF327B323, hw);
  EXPECT_EQ(hw.RingFactor, 0x123);
}

}  // namespace
}  // namespace qv
