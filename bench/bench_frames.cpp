// The receive path: whole frames, frames in serial-sized blocks, and the
// authorisation handshake.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench/engine_bench.h"

#include "engine/aes128.h"
#include "engine/auth.h"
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

namespace {

using qv::bench::QuietStdout;
using qv::bench::Require;
using Bytes = std::vector<uint8_t>;

const uint8_t kSessionKey[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};

std::unique_ptr<qv::QVDRV_Context_t> SessionContext() {
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  qv::InitContext(*ctx, nullptr, nullptr);
  std::memcpy(ctx->Security.SessionKey, kSessionKey, 16);
  ctx->Security.SecFlags |= qv::kSecAuthorised;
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

// The profile read of the ST model: both parts, then the end mark.
constexpr uint8_t kStType = 7;
Bytes StProfileItems() {
  qv::QVDRV_Profile_t profile{};
  qv::SetDefaultProfile(profile);
  Bytes items;
  for (int part = 1; part <= 2; ++part) {
    Bytes payload(part == 1 ? qv::ProfilPart1Size(kStType, 0) : qv::ProfilPart2Size(kStType, 0));
    Require(qv::PackProfil(payload.data(), payload.size(), profile, part, kStType, 0) == payload.size(),
            "the ST profile part was not packed");
    items.push_back(uint8_t(0x80 | (part == 1 ? 2 : 3)));
    items.insert(items.end(), payload.begin(), payload.end());
  }
  items.push_back(0xFF);
  return items;
}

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

// The ST model's profile read, a frame of about 1.2 KB, arriving in blocks
// of the arg's size (16: a serial port read at a time).
void BM_RecvDataProfileFrameInBlocks(benchmark::State& state) {
  auto ctx = SessionContext();
  ctx->DevType = kStType;
  const Bytes frame = Base64Frame(StProfileItems());
  const size_t block = size_t(state.range(0));
  const QuietStdout quiet;
  for (auto _ : state) {
    ctx->Device.AnsweredMask = 0;
    Feed(*ctx, frame, block);
    Require(ctx->Device.AnsweredMask == (qv::CmdBit(qv::GetProfil1) | qv::CmdBit(qv::GetProfil2)), "the profile frame was not parsed");
  }
  state.SetLabel(std::to_string(frame.size()) + "-byte frame");
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}
BENCHMARK(BM_RecvDataProfileFrameInBlocks)->Arg(16)->Arg(64)->Arg(int(1 << 12));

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
