// A stream of frames of every kind gives the same result whether it arrives
// whole or in blocks of any size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/init_context.h"
#include "engine/memtext.h"
#include "engine/payload.h"
#include "engine/profile_codec.h"
#include "engine/profile_defaults.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using test::Bytes;
using test::FromText;
using test::Join;

constexpr uint8_t kStType = 7;

// The items encrypted under the vector session key, with their CRC-16.
Bytes CipherAndCrc(const Bytes& items) {
  QVDRV_Security_t security{};
  std::memcpy(security.SessionKey, test::kVectorSessionKey.data(), 16);
  std::memcpy(security.RandomRing, test::kVectorRing.data(), 16);
  Bytes data = items;
  data.resize(items.size() + 32, 0);
  const size_t padded = EncryptPayload(security, data.data(), items.size());
  PutBe16(data.data() + padded, Crc16(data.data(), padded));
  data.resize(padded + 2);
  return data;
}

Bytes HexFrame(const Bytes& items) {
  const Bytes data = CipherAndCrc(items);
  std::string text(2 * data.size(), '0');
  HexEncode(text.data(), data.data(), data.size());
  return FromText("!1234" + text + "\n");
}

// The text may end in a short group (tail) before its terminator.
Bytes Base64Frame(const Bytes& items, const std::string& tail = "") {
  Bytes data = CipherAndCrc(items);
  const size_t n = data.size();
  data.resize(n + 3, 0);
  std::string text(2 * data.size(), '\0');
  text.resize(Encode64(text.data(), data.data(), n, text.size()));
  return Join({Bytes{0xAA}, FromText(text + tail + "\n")});
}

// 8 characters of 7-bit digits per 7 bytes: the base-64 alphabet, then 0xC0..0xFF.
Bytes Base128Frame(const Bytes& items) {
  Bytes data = CipherAndCrc(items);
  data.resize((data.size() + 6) / 7 * 7, 0);
  Bytes frame{0xAB};
  for (size_t g = 0; g < data.size(); g += 7) {
    uint64_t v = 0;
    for (size_t k = 0; k < 7; ++k) v = v << 8 | data[g + k];
    for (int k = 7; k >= 0; --k) {
      const unsigned d = unsigned(v >> (7 * k)) & 0x7F;
      frame.push_back(d < 64 ? uint8_t(kFrameAlphabet[d]) : uint8_t(0xC0 + d - 64));
    }
  }
  frame.push_back('\n');
  return frame;
}

// Both profile parts of the ST model: a frame of about 1.2 KB.
Bytes StProfileItems() {
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  profile.AuxServerPort = 0xA839;
  Bytes items;
  for (int part = 1; part <= 2; ++part) {
    Bytes payload(part == 1 ? ProfilPart1Size(kStType, 0) : ProfilPart2Size(kStType, 0));
    EXPECT_EQ(PackProfil(payload.data(), payload.size(), profile, part, kStType, 0), payload.size());
    items.push_back(uint8_t(0x80 | (part == 1 ? GetProfil1 : GetProfil2)));
    items.insert(items.end(), payload.begin(), payload.end());
  }
  items.push_back(0xFF);
  return items;
}

// Noise with a stray hex start, then one frame of each kind; the profile
// frame's text ends in a short group that only the bytes behind it end.
Bytes Stream() {
  return Join({FromText("noise !12\r\n"), HexFrame({0x80 | Qry, 0x80 | SetIp, 0xFF}),
               Base64Frame(StProfileItems(), "AB"), Base128Frame({0x80 | BatteryOn, 0x80 | BatteryOff, 0xFF}),
               Base64Frame({0x80 | ClrStat, 0xFF})});
}

std::unique_ptr<QVDRV_Context_t> Receive(const Bytes& stream, size_t block, uint8_t logOff = 0,
                                         std::string* log = nullptr) {
  auto ctx = test::NewContext();
  ctx->PacketLogOff = logOff;
  test::UseVectorKeys(*ctx);
  ctx->Security.Lfsr = 1;  // as the other context's
  ctx->DevType = kStType;
  testing::internal::CaptureStdout();
  for (size_t at = 0; at < stream.size(); at += block)
    RecvData(*ctx, stream.data() + at, std::min(block, stream.size() - at));
  for (int i = 0; i < 8; ++i) RecvData(*ctx, nullptr, 0);  // the packets still waiting
  const std::string printed = testing::internal::GetCapturedStdout();
  if (log) *log = printed;
  return ctx;
}

TEST(RecvDataBlocks, AStreamInBlocksGivesWhatItGivesWhole) {
  const Bytes stream = Stream();
  const auto whole = Receive(stream, stream.size());
  const uint32_t answered = CmdBit(Qry) | CmdBit(SetIp) | CmdBit(GetProfil1) | CmdBit(GetProfil2) | CmdBit(BatteryOn) |
                            CmdBit(BatteryOff) | CmdBit(ClrStat);
  ASSERT_EQ(whole->Device.AnsweredMask, answered);
  EXPECT_EQ(whole->Device.Profile.AuxServerPort, 0xA839);
  EXPECT_EQ(whole->Answer.Held, 0u);
  EXPECT_EQ(test::Bytes(whole->RecvBuf, whole->RecvBuf + whole->RecvCount), FromText("\n"));

  for (const size_t block : {size_t(1), size_t(16), size_t(100)}) {
    SCOPED_TRACE("blocks of " + std::to_string(block));
    const auto split = Receive(stream, block);
    const auto* a = reinterpret_cast<const uint8_t*>(whole.get());
    const auto* b = reinterpret_cast<const uint8_t*>(split.get());
    const size_t differs = size_t(std::mismatch(a, a + sizeof(QVDRV_Context_t), b).first - a);
    EXPECT_EQ(differs, sizeof(QVDRV_Context_t)) << "first context byte that differs";
    EXPECT_EQ(split->Device.AnsweredMask, answered);
  }
}

// The packet log is the owner's switch: off, nothing is printed and the
// answer comes out the same; InitContext keeps the switch as it was.
TEST(RecvDataBlocks, WithThePacketLogOffNothingIsPrintedAndTheAnswerIsTheSame) {
  const Bytes stream = Stream();
  std::string on, off;
  const auto logged = Receive(stream, 16, 0, &on);
  const auto quiet = Receive(stream, 16, 1, &off);
  EXPECT_NE(on.find("--- Parse_Cmd --- ["), std::string::npos) << on;
  EXPECT_EQ(off, "");
  quiet->PacketLogOff = 0;
  EXPECT_EQ(std::memcmp(logged.get(), quiet.get(), sizeof(QVDRV_Context_t)), 0);

  quiet->PacketLogOff = 1;
  InitContext(*quiet, nullptr, nullptr);
  EXPECT_EQ(quiet->PacketLogOff, 1);
  testing::internal::CaptureStdout();
  SendCmd(*quiet, int32_t(CmdBit(Qry)));
  SendCmd(*quiet, -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace qv
