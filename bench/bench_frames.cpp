#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/aes128.h"
#include "engine/auth.h"
#include "engine/byte_order.h"
#include "engine/crc.h"
#include "engine/frame_coder.h"
#include "engine/init_context.h"
#include "engine/memtext.h"
#include "engine/payload.h"
#include "engine/recv_data.h"
#include "engine/send_cmd.h"

namespace {

using Bytes = std::vector<uint8_t>;

const uint8_t kSessionKey[16] = {0x2B, 0x7E, 0x15, 0x16, 0x28, 0xAE, 0xD2, 0xA6,
                                 0xAB, 0xF7, 0x15, 0x88, 0x09, 0xCF, 0x4F, 0x3C};

// The engine's packet log goes to standard output; keep it out of the report.
class QuietStdout {
 public:
  QuietStdout() : saved_(::dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    ::dup2(saved_, STDOUT_FILENO);
    ::close(saved_);
  }

 private:
  int saved_;
};

std::unique_ptr<qv::QVDRV_Context_t> SessionContext() {
  auto ctx = std::make_unique<qv::QVDRV_Context_t>();
  qv::InitContext(*ctx, nullptr, nullptr);
  std::memcpy(ctx->Security.SessionKey, kSessionKey, 16);
  ctx->Security.SecFlags |= qv::kSecAuthorised;
  return ctx;
}

// A base-64 answer frame of n item bytes under the session key.
Bytes Base64Frame(size_t n) {
  qv::QVDRV_Security_t security{};
  std::memcpy(security.SessionKey, kSessionKey, 16);
  Bytes data(n + 40, 0x9C);
  const size_t padded = qv::EncryptPayload(security, data.data(), n);
  qv::PutBe16(data.data() + padded, qv::Crc16(data.data(), padded));
  std::fill(data.begin() + long(padded) + 2, data.end(), 0);
  std::string text(data.size() * 2, '\0');
  text.resize(qv::Encode64(text.data(), data.data(), padded + 2, text.size()));
  Bytes frame{0xAA};
  frame.insert(frame.end(), text.begin(), text.end());
  frame.push_back('\n');
  return frame;
}

// Data frames, one per RecvData call (the arg: item bytes per frame).
void BM_RecvDataFrames(benchmark::State& state) {
  auto ctx = SessionContext();
  const Bytes frame = Base64Frame(size_t(state.range(0)));
  for (auto _ : state) {
    qv::RecvData(*ctx, frame.data(), frame.size());
    benchmark::DoNotOptimize(ctx->Answer.Held);
  }
  if (ctx->Device.LinkFlags & qv::kLinkDecryptFailed) state.SkipWithError("frame did not decrypt");
  state.SetItemsProcessed(int64_t(state.iterations()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(frame.size()));
}
BENCHMARK(BM_RecvDataFrames)->Arg(2)->Arg(256)->Arg(900);

// The same frames arriving in serial-sized chunks of 64 bytes.
void BM_RecvDataFramesInChunks(benchmark::State& state) {
  auto ctx = SessionContext();
  Bytes stream;
  for (int i = 0; i < 8; ++i) {
    const Bytes frame = Base64Frame(size_t(state.range(0)));
    stream.insert(stream.end(), frame.begin(), frame.end());
  }
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += 64)
      qv::RecvData(*ctx, stream.data() + at, std::min<size_t>(64, stream.size() - at));
    while (ctx->Answer.Held) qv::RecvData(*ctx, nullptr, 0);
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
  if (qv::GetAuthState(*ctx) == qv::kAuthNone) state.SkipWithError("not authorised");
  state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_Handshake)->Arg(0)->Arg(1);

}  // namespace
