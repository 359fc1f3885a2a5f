// The receive path: the controller emulator's own answers (profiles, status,
// a page of points) in serial-sized blocks against the goal of 100 MB/s,
// synthetic frames whole and in blocks, and the authorisation handshake.
// The packet log is off.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/cpu_time.h"
#include "bench/engine_bench.h"
#include "bench/samples.h"

#include "emulator/controller_emulator.h"
#include "engine/aes128.h"
#include "engine/auth.h"
#include "engine/byte_order.h"
#include "engine/commands.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/init_context.h"
#include "engine/memtext.h"
#include "engine/payload.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"

namespace {

using qv::bench::CheckGoal;
using qv::bench::QuietStdout;
using qv::bench::Require;
using Bytes = std::vector<uint8_t>;

const uint8_t kSessionKey[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};

std::unique_ptr<qv::QVDRV_Context_t> SessionContext() {
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  qv::InitContext(*ctx, nullptr, nullptr);
  std::memcpy(ctx->Security.SessionKey, kSessionKey, 16);
  // As after an accepted authorisation: no more stirring of the generator.
  ctx->Security.SecFlags = (ctx->Security.SecFlags | qv::kSecAuthorised) & ~qv::kSecStirring;
  ctx->PacketLogOff = 1;
  return ctx;
}

// A base-64 answer frame of the given items under the session key.
Bytes Base64Frame(const Bytes& items) {
  qv::QVDRV_Security_t security{};
  std::memcpy(security.SessionKey, kSessionKey, 16);
  Bytes data(items);
  data.resize(items.size() + 40, 0);
  const size_t padded = qv::EncryptPayload(security, data.data(), items.size());
  qv::PutBe16(data.data() + padded, qv::Crc16(data.data(), padded));
  std::fill(data.begin() + long(padded) + 2, data.end(), 0);
  std::string text(data.size() * 2, '\0');
  text.resize(qv::Encode64(text.data(), data.data(), padded + 2, text.size()));
  Bytes frame{0xAA};
  frame.insert(frame.end(), text.begin(), text.end());
  frame.push_back('\n');
  return frame;
}

// n confirmation items (Qry), each a line of the packet log.
Bytes Confirmations(size_t n) { return Bytes(n, 0x9C); }

void Feed(qv::QVDRV_Context_t& ctx, const Bytes& stream, size_t block) {
  for (size_t at = 0; at < stream.size(); at += block)
    qv::RecvData(ctx, stream.data() + at, std::min(block, stream.size() - at));
  while (ctx.Answer.Held) qv::RecvData(ctx, nullptr, 0);
}

// Data frames, one per RecvData call (the arg: confirmation items per frame).
void BM_RecvDataFrames(benchmark::State& state) {
  auto ctx = SessionContext();
  const Bytes frame = Base64Frame(Confirmations(size_t(state.range(0))));
  const QuietStdout quiet;
  for (auto _ : state) {
    ctx->Device.AnsweredMask = 0;
    qv::RecvData(*ctx, frame.data(), frame.size());
    benchmark::DoNotOptimize(ctx->Answer.Held);
  }
  Require(ctx->Device.AnsweredMask == qv::CmdBit(qv::Qry) && ctx->Answer.Held == 0, "the frame was not parsed");
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}
BENCHMARK(BM_RecvDataFrames)->Arg(2)->Arg(256)->Arg(900);

// A link authorised by the emulated controller's own handshake, and the
// bytes it writes back for one exchange.
struct EmulatedLink {
  qv::QVDRV_KeyTable_t keys{};
  std::unique_ptr<qv::QVDRV_Context_t> ctx = std::make_unique<qv::QVDRV_Context_t>();
  qv::emu::ControllerEmulator controller;

  explicit EmulatedLink(qv::emu::EmulatorConfig config) : controller(std::move(config)) {
    qv::ResetKeyStore(keys, "7777777777777777");
    qv::InitContext(*ctx, &keys, nullptr);
    ctx->PacketLogOff = 1;
    for (const Bytes& write : controller.RequestAuthorisation()) qv::RecvData(*ctx, write.data(), write.size());
    qv::SendCmd(*ctx, -1);
    controller.Receive(Frame());
  }
  Bytes Frame() const { return Bytes(&ctx->FrameKind, &ctx->FrameKind + ctx->FrameLength); }

  // What the controller writes for the commands of mask, every frame of it.
  Bytes Exchange(uint32_t mask) {
    Bytes stream;
    int32_t left = int32_t(mask);
    while (left) {
      left = qv::SendCmd(*ctx, left);
      for (const Bytes& write : controller.Receive(Frame())) stream.insert(stream.end(), write.begin(), write.end());
    }
    return stream;
  }
};

constexpr double kGoalMBps = 100;
constexpr double kRoundSeconds = 0.1;
constexpr int kRounds = 10;

// The emulator's answers to a profile read (GSM 5, what a Ctrl+R receives,
// and the ST model), a status request and a 512-point page (GSM 5), fed in
// blocks of 16 bytes (a serial read at a time), parsed whole each time.
// Goal: at least 100 MB/s of frame bytes, the median of 10 rounds of at
// least 100 ms of this thread's processor time each (the time others' load
// takes from it is left out) and the 90th percentile of the slow ones.
void BM_RecvDataRealAnswers(benchmark::State& state) {
  qv::emu::EmulatorConfig config;
  uint32_t mask = 0;
  const char* what = "";
  switch (state.range(0)) {
    case 0:
      mask = qv::CmdBit(qv::GetProfil1) | qv::CmdBit(qv::GetProfil2);
      what = "GSM 5 profile";
      break;
    case 1:
      config.devType = 7;
      config.fw = 12;
      mask = qv::CmdBit(qv::GetProfil1) | qv::CmdBit(qv::GetProfil2);
      what = "ST profile";
      break;
    case 2:
      mask = qv::CmdBit(qv::GetHwInfo);
      what = "status";
      break;
    default:
      config.generatedPoints = 2000;
      mask = qv::CmdBit(qv::GetPoints);
      what = "points";
      break;
  }
  EmulatedLink link(config);
  Require(qv::GetAuthState(*link.ctx) != qv::kAuthNone && link.controller.InSession(), "not authorised");
  qv::QVDRV_Context_t& ctx = *link.ctx;
  ctx.Params.PointSet = 0xFFFFFFFFu;
  ctx.Params.PointFrom = 0;
  ctx.Params.PointCount = 0;
  const Bytes stream = link.Exchange(mask);
  Require(!stream.empty(), "the controller did not answer");
  const size_t block = size_t(state.range(1));
  std::vector<double> rounds;
  int64_t answers = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const double start = qv::bench::ThreadCpuSeconds();
      double took = 0;
      int64_t inRound = 0;
      do {  // the clock read every 16 answers
        for (int i = 0; i < 16; ++i, ++inRound) {
          ctx.Device.AnsweredMask = 0;
          Feed(ctx, stream, block);
          Require(ctx.Device.AnsweredMask == mask, "the answer was not parsed");
        }
      } while ((took = qv::bench::ThreadCpuSeconds() - start) < kRoundSeconds);
      rounds.push_back(double(inRound) * double(stream.size()) / took / 1e6);
      answers += inRound;
    }
  }
  if (mask == qv::CmdBit(qv::GetPoints)) Require(ctx.Device.Points.PageCount > 0, "the page held no points");
  state.SetLabel(std::string(what) + ", " + std::to_string(stream.size()) + " bytes");
  state.SetBytesProcessed(answers * int64_t(stream.size()));
  std::sort(rounds.begin(), rounds.end());
  state.counters["MBps"] = qv::bench::Median(rounds);
  state.counters["MBps_p90_slow"] = qv::bench::SlowP90(rounds);
  state.counters["slowest_round_MBps"] = rounds.front();
  state.counters["fastest_round_MBps"] = rounds.back();
  state.counters["goal_MBps"] = kGoalMBps;
  if (block == 16)
    CheckGoal(
        state, qv::bench::MedianAndSlowP90AtLeast(rounds, kGoalMBps),
        std::string("RecvData on ") + what + " answers in 16-byte blocks >= 100 MB/s (median and 90th percentile)");
}
BENCHMARK(BM_RecvDataRealAnswers)->ArgsProduct({{0, 1, 2, 3}, {16, 4096}})->Iterations(1)->ArgNames({"kind", "block"});

// Eight frames arriving in serial-sized chunks of 64 bytes.
void BM_RecvDataFramesInChunks(benchmark::State& state) {
  auto ctx = SessionContext();
  Bytes stream;
  for (int i = 0; i < 8; ++i) {
    const Bytes frame = Base64Frame(Confirmations(size_t(state.range(0))));
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  const QuietStdout quiet;
  for (auto _ : state) {
    ctx->Device.AnsweredMask = 0;
    Feed(*ctx, stream, 64);
    Require(ctx->Device.AnsweredMask == qv::CmdBit(qv::Qry), "the frames were not parsed");
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * 8);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(stream.size()));
}
BENCHMARK(BM_RecvDataFramesInChunks)->Arg(256)->Arg(900);

// A '?' request under key, version word FFFA1412.
Bytes AuthRequest(const char* key) {
  uint8_t challenge[16];
  for (int i = 0; i < 16; ++i) challenge[i] = uint8_t(0xC0 + i * 7);
  uint8_t body[28];
  qv::PutBe16(body, 0x04D2);
  qv::Aes128EncryptEcb(reinterpret_cast<const uint8_t*>(key), challenge, body + 2, 16);
  qv::PutBe32(body + 18, qv::Crc32Mpeg2(challenge, 16));
  qv::PutBe32(body + 22, 0xFFFA1412);
  qv::PutBe16(body + 26, qv::Crc16(body + 2, 24));
  std::string text(56, '\0');
  qv::HexEncode(text.data(), body, sizeof body);
  Bytes frame{'?'};
  frame.insert(frame.end(), text.begin(), text.end());
  frame.push_back('\r');
  frame.push_back('\n');
  return frame;
}

// Request, key search and answer frame; the arg is the key's place in the search (0 default, 1 user key).
void BM_Handshake(benchmark::State& state) {
  qv::QVDRV_KeyTable_t keys{};
  qv::ResetKeyStore(keys, "7777777777777777");
  const char* key = state.range(0) == 0 ? "7777777777777777" : "User-Key-0000042";
  std::memcpy(keys.UserKey, key, 16);
  const Bytes request = AuthRequest(key);
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  QuietStdout quiet;
  for (auto _ : state) {
    qv::InitContext(*ctx, &keys, nullptr);
    qv::RecvData(*ctx, request.data(), request.size());
    qv::SendCmd(*ctx, -1);
    benchmark::DoNotOptimize(ctx->FrameLength);
  }
  Require(qv::GetAuthState(*ctx) != qv::kAuthNone, "not authorised");
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Handshake)->Arg(0)->Arg(1);

}  // namespace
