// Reassembly and parsing of a long server stream, fed in receive-sized blocks.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/client_socket.h"
#include "link/local_server_message.h"

namespace qv {
namespace {

// Builds the input that ParseStream feeds to ReassembleStream: count messages back to back, each
// its header text followed by dataSize filler bytes. The third constructor argument rises by one
// per message, and a dataSize of 0 selects the control protocol.
std::string Stream(int count, size_t dataSize) {
  std::string stream;
  const std::string data(dataSize, '\x5A');
  for (int i = 0; i < count; ++i) {
    LocalServerMessage m(3, 1000 + i, dataSize ? kProtocolDrovik : kProtocolControl, Type_Answer, 0x30);
    m.SetData(data.data(), data.size());
    stream += m.HeaderText();
    stream += data;
  }
  return stream;
}

void ParseStream(benchmark::State& state) {
  const int count = 2000;
  const std::string stream = Stream(count, size_t(state.range(0)));
  // Kept across blocks and iterations, since a message may straddle two blocks. Each pass ends on
  // a message boundary, so the next can start with a header.
  auto buffer = std::make_unique<ReassemblyBuffer>();
  int64_t messages = 0;
  for (auto _ : state) {
    for (size_t at = 0; at < stream.size(); at += kReceiveBlockSize) {
      // The last block is only what remains of the stream.
      const size_t n = std::min(kReceiveBlockSize, stream.size() - at);
      messages += int64_t(ReassembleStream(*buffer, reinterpret_cast<const uint8_t*>(stream.data() + at), n).size());
    }
  }
  // Passes add up: 3 iterations must give 6000 messages, and a surplus fails as well as a loss.
  if (messages != int64_t(count) * int64_t(state.iterations())) state.SkipWithError("messages lost");
  state.SetItemsProcessed(messages);
  state.SetBytesProcessed(int64_t(stream.size()) * int64_t(state.iterations()));
  state.counters["msgs/s"] = benchmark::Counter(double(messages), benchmark::Counter::kIsRate);
}

// 0: control answers without data; 8312: exchange answers.
BENCHMARK(ParseStream)->Arg(0)->Arg(8312)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
