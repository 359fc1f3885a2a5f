// The engine against the emulated controller, in process: authorisation and
// framed exchanges, with the controller's faults.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "emulator/controller_emulator.h"
#include "engine/auth.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"
#include "frame_test_support.h"

namespace qv {
namespace {

using emu::EmulatorConfig;
using test::Bytes;

// Bits of the command mask. An answer item opens with the command's code plus 0x80, which is what
// the tests look for at packet[2]: Qry is code 28 (0x1C) and answers 0x9C, GprsClose is code 22
// (0x16) and answers 0x96.
constexpr uint32_t kQry = 0x2000000;
constexpr uint32_t kGprsClose = 0x1;
constexpr uint32_t kGetHwInfo = 0x80;

EmulatorConfig Controller(uint8_t devType, uint32_t fw, uint32_t id, const char* key) {
  EmulatorConfig config;
  config.devType = devType;
  config.fw = fw;
  config.id = id;
  config.key = key;
  return config;
}

// The context keeps a pointer to keys, so keys is declared before it and destroyed after it.
// Nothing lies between the two sides but plain calls: the frame SendCmd builds is handed to the
// emulator, and the writes it returns go back into RecvData.
struct AuthHandshake : ::testing::Test {
  QVDRV_KeyTable_t keys{};
  std::unique_ptr<QVDRV_Context_t> ctx;
  std::unique_ptr<emu::ControllerEmulator> controller;
  std::string log;

  void SetUp() override { ResetKeyStore(keys, "7777777777777777"); }

  // Replaces both sides, so a test that loops over cases starts each one without a session left
  // from the case before. keys is kept, so table entries filled in before the call stay in force.
  void Start(const EmulatorConfig& config) {
    ctx = test::NewContext(&keys);
    controller = std::make_unique<emu::ControllerEmulator>(config);
  }
  // Every write of the controller goes to RecvData as one block. With keep,
  // a packet from before waits in front of each block, so that the packet
  // of the block's answer is not parsed but stays to be looked at.
  void Deliver(const emu::Writes& writes, bool keep = false) {
    testing::internal::CaptureStdout();
    for (const Bytes& w : writes) {
      if (keep) test::QueueWaitingPacket(*ctx);
      RecvData(*ctx, w.data(), w.size());
    }
    // Holds the engine's output of this delivery alone; the next delivery overwrites it.
    log = testing::internal::GetCapturedStdout();
  }
  void Send(int32_t mask, bool keep = false) {
    testing::internal::CaptureStdout();
    SendCmd(*ctx, mask);
    // What sending prints is dropped. The capture has to end before Deliver starts its own,
    // because googletest allows one stdout capture at a time.
    testing::internal::GetCapturedStdout();
    Deliver(controller->Receive(test::FrameBytes(*ctx)), keep);
  }
  // The manager's order: a command exchange, and when the controller asks
  // for authorisation and a key fits, the authorisation answer.
  int Connect() {
    Send(kGetHwInfo);
    // -1 tells that no authorisation request arrived; kAuthNone, returned further down, tells that
    // one arrived but no key fitted it.
    if (!(ctx->Device.AnsweredMask & kAuthRequestMark)) return -1;
    ctx->Device.AnsweredMask = 0;
    const int state = GetAuthState(*ctx);
    // Mask -1 makes SendCmd build the authorisation answer instead of a command packet. Without a
    // fitting key nothing more is sent, and the controller stays out of session.
    if (state != kAuthNone) Send(-1);
    return state;
  }
  Bytes EngineSessionKey() const { return Bytes(ctx->Security.SessionKey, ctx->Security.SessionKey + 16); }
  Bytes ControllerSessionKey() const { return Bytes(controller->SessionKey().begin(), controller->SessionKey().end()); }
  // The answer packet to the mask, left unparsed.
  Bytes AnswerTo(uint32_t mask) {
    Send(int32_t(mask), true);
    return test::AnswerBytes(*ctx);
  }
};

TEST_F(AuthHandshake, HexFrameModelWithAShortRequestAndTheDefaultKey) {
  Start(Controller(3, 110, 1234, "7777777777777777"));
  EXPECT_EQ(Connect(), kAuthDefaultKey);
  EXPECT_EQ(ctx->DevType, 3);
  EXPECT_EQ(ctx->DeviceId, 1234u);
  EXPECT_TRUE(controller->InSession());
  EXPECT_EQ(EngineSessionKey(), ControllerSessionKey());

  const Bytes packet = AnswerTo(kQry);
  // Two length bytes and 12 data bytes; packet[1] is the low byte of that length.
  ASSERT_EQ(packet.size(), 14u);
  EXPECT_EQ(packet[1], 12);
  EXPECT_EQ(packet[2], 0x9C);
  EXPECT_EQ(packet[3], 0xFF);
  // Connect has already sent GetHwInfo and the authorisation answer, so of three frames only one
  // counts as a command frame.
  EXPECT_EQ(controller->Stats().commandFrames, 1);
}

TEST_F(AuthHandshake, Base64FrameModelWithAWideRequestAndATableKey) {
  const char* kTableKey = "Table-Key-000001";
  keys.Count = 1;
  // Table entries are found by the low 16 bits of the identifier: controller 0x12345 is looked up
  // as 0x2345.
  keys.Ids[0] = 0x2345;
  keys.Keys[0] = kTableKey;
  Start(Controller(5, 104, 0x12345, kTableKey));
  EXPECT_EQ(Connect(), kAuthUserKey);
  EXPECT_EQ(ctx->DeviceId, 0x12345u);
  EXPECT_TRUE(controller->InSession());
  EXPECT_EQ(AnswerTo(kQry | kGprsClose).size(), 2u + 12u);
  EXPECT_EQ(test::AnswerBytes(*ctx)[2], 0x96);  // GprsClose answered first
  EXPECT_EQ(test::AnswerBytes(*ctx)[3], 0x9C);
}

// In the first case the controller's key is in neither store; in the second the key is the default
// one but the fault spoils the challenge. Both must end in kAuthNone, not -1, and the model is
// identified all the same.
TEST_F(AuthHandshake, UnknownKeyLeavesTheLinkUnauthorised) {
  const struct {
    const char* name;
    const char* key;
    bool wrongKeyFault;
  } cases[] = {{"other key", "Unknown-Key-0000", false}, {"challenge under a wrong key", "7777777777777777", true}};
  for (const auto& c : cases) {
    EmulatorConfig config = Controller(5, 104, 1234, c.key);
    config.faults.wrongKey = c.wrongKeyFault;
    Start(config);
    EXPECT_EQ(Connect(), kAuthNone) << c.name;
    EXPECT_FALSE(controller->InSession()) << c.name;
    EXPECT_EQ(ctx->DevType, 5) << c.name;
  }
}

TEST_F(AuthHandshake, TheKeyLastSentWithSetKeyIsTriedLast) {
  Start(Controller(6, 100, 1234, "7777777777777777"));
  ASSERT_EQ(Connect(), kAuthDefaultKey);
  // Exactly 16 bytes are copied, without a terminator. Building the SetKey item also copies NewKey
  // to Security.LastKey, and that copy is what lets the engine answer the later request, when the
  // default key no longer fits.
  std::memcpy(ctx->Params.NewKey, "New-Key-12345678", 16);
  const Bytes packet = AnswerTo(0x800);
  ASSERT_GE(packet.size(), 3u);
  EXPECT_EQ(packet[2], 0x8B);  // SetKey confirmed
  EXPECT_EQ(std::string(controller->Key().begin(), controller->Key().end()), "New-Key-12345678");

  Deliver(controller->RequestAuthorisation());  // the controller opens the link again
  EXPECT_EQ(GetAuthState(*ctx), kAuthLastKey);
  Send(-1);
  EXPECT_TRUE(controller->InSession());
  EXPECT_EQ(EngineSessionKey(), ControllerSessionKey());
}

TEST_F(AuthHandshake, ANewContextMeansANewHandshake) {
  Start(Controller(5, 207, 1234, "7777777777777777"));
  ASSERT_EQ(Connect(), kAuthDefaultKey);
  // Only the engine forgets the session. Its next frame cannot be decrypted by the controller,
  // which counts it and asks again; hence one undecryptable frame and two accepted authorisations,
  // one for each Connect.
  InitContext(*ctx, &keys, nullptr);  // as after the user typed a key
  EXPECT_EQ(Connect(), kAuthDefaultKey);
  EXPECT_EQ(controller->Stats().undecryptable, 1);
  EXPECT_EQ(controller->Stats().authAccepted, 2);
  EXPECT_EQ(EngineSessionKey(), ControllerSessionKey());
}

TEST_F(AuthHandshake, FaultsOfTheControllerOnTheWay) {
  const struct {
    const char* name;
    emu::Faults faults;
    emu::AnswerFrame frame;
  } cases[] = {
      {"split writes", {.splitWrites = 7}, emu::AnswerFrame::Auto},
      {"garbage", {.garbage = true}, emu::AnswerFrame::Auto},
      {"garbage and split", {.splitWrites = 3, .garbage = true}, emu::AnswerFrame::Auto},
      {"hex answers", {.splitWrites = 4}, emu::AnswerFrame::Hex},
      {"base-128 answers", {.garbage = true}, emu::AnswerFrame::Base128},
  };
  for (const auto& c : cases) {
    EmulatorConfig config = Controller(4, 105, 0x00ABCDEF, "7777777777777777");
    // Set before Start, so the fault acts on the authorisation request as well as on the later
    // answer to Qry.
    config.faults = c.faults;
    config.answerFrame = c.frame;
    Start(config);
    EXPECT_EQ(Connect(), kAuthDefaultKey) << c.name;
    EXPECT_TRUE(controller->InSession()) << c.name;
    const Bytes packet = AnswerTo(kQry);
    ASSERT_EQ(packet.size(), 14u) << c.name;
    EXPECT_EQ(packet[2], 0x9C) << c.name;
    EXPECT_EQ(ctx->Device.LinkFlags, 0) << c.name;
  }
}

TEST_F(AuthHandshake, GarbageShowsInTheScannerLog) {
  EmulatorConfig config = Controller(3, 110, 1234, "7777777777777777");
  config.faults.garbage = true;
  Start(config);
  // A single exchange instead of Connect, which would go on to the authorisation answer and
  // overwrite log.
  Send(kGetHwInfo);
  EXPECT_NE(log.find("*** a#2 (2)\n"), std::string::npos) << log;
  EXPECT_NE(log.find("*** s2\n"), std::string::npos) << log;
  EXPECT_NE(log.find("*** a?4\n"), std::string::npos) << log;
}

TEST_F(AuthHandshake, TwoFramesInOneWriteAreParsedOneCallEach) {
  EmulatorConfig config = Controller(5, 104, 1234, "7777777777777777");
  config.faults.twoFrames = true;
  Start(config);
  ASSERT_EQ(Connect(), kAuthDefaultKey);
  Send(kGprsClose | kQry);
  const Bytes packet = test::AnswerBytes(*ctx);  // the first (GprsClose) was parsed
  ASSERT_EQ(packet.size(), 14u);
  EXPECT_EQ(packet[2], 0x9C);
  // A call without new bytes still parses one waiting packet, so the answer to Qry goes and the
  // buffer is empty.
  RecvData(*ctx, nullptr, 0);
  EXPECT_EQ(ctx->Answer.Held, 0u);
}

TEST_F(AuthHandshake, BadCrcAndSilenceGiveNoRequest) {
  EmulatorConfig bad = Controller(5, 104, 1234, "7777777777777777");
  bad.faults.badCrc = true;
  Start(bad);
  EXPECT_EQ(Connect(), -1);
  // Connect returned after its first exchange, so log still shows the delivery of the damaged
  // request.
  EXPECT_NE(log.find("*** a?3\n"), std::string::npos) << log;

  EmulatorConfig silent = Controller(5, 104, 1234, "7777777777777777");
  silent.faults.silence = true;
  Start(silent);
  EXPECT_EQ(Connect(), -1);
  EXPECT_EQ(ctx->RecvCount, 0u);
}

TEST_F(AuthHandshake, AnswerWithABadCrcIsDropped) {
  Start(Controller(3, 110, 1234, "7777777777777777"));
  ASSERT_EQ(Connect(), kAuthDefaultKey);
  // Set only after the handshake, so the session stands and the damaged frame is the answer
  // itself.
  controller->SetFaults({.badCrc = true});
  EXPECT_EQ(AnswerTo(kQry), Bytes{});                               // only the waiting packet was there
  // The waiting packet that AnswerTo queues is parsed too and prints its own lines; cutting at the
  // parser's heading leaves the part before it for the comparison.
  EXPECT_EQ(log.substr(0, log.find("--- Parse_Cmd")), "*** s3\n");  // the scanner's lines
}

}  // namespace
}  // namespace qv
