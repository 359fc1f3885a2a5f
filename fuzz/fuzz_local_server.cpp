// The readers of the local server link on any bytes. The first byte: bit 0
// clear, the rest is a received stream, cut into blocks (bits 1-7 give the
// block size) for ReassembleStream, and the data of every message it cuts
// out goes on to the status document parser, as a status answer's would;
// ParseMessages also takes the whole rest as one frame. Bit 0 set: the rest
// is a status document.
#include <cstddef>
#include <cstdint>

#include "link/local_server_message.h"
#include "link/server_status.h"

namespace {

void CheckMessages(const qv::MessageList& messages) {
  for (const qv::MessagePtr& message : messages) {
    if (!message || message->type == 0) __builtin_trap();
    if (message->HasData() && message->data.size() != size_t(message->dataSize)) __builtin_trap();
    qv::ServerStatus status;
    qv::ParseServerStatus(message->data.data(), message->data.size(), status);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t mode = data[0];
  ++data;
  --size;
  if (mode & 1) {
    qv::ServerStatus status;
    qv::ParseServerStatus(data, size, status);
    for (const qv::DeviceListEntry& entry : status.entries) {
      if (entry.id == ~uint64_t(0)) __builtin_trap();  // ignored, never listed
      (void)entry.GetIdText();
    }
    return 0;
  }
  const size_t block = 1 + size_t(mode >> 1) * 37;
  // One buffer for the run, made new for each input by a copy of an unused
  // one: a large allocation for every input would cost more than the parsing.
  static const qv::ReassemblyBuffer unused;
  static qv::ReassemblyBuffer held;
  held = unused;
  for (size_t at = 0; at < size; at += block) {
    const size_t n = size - at < block ? size - at : block;
    CheckMessages(qv::ReassembleStream(held, data + at, n));
    if (held.Count() > qv::ReassemblyBuffer::kCapacity) __builtin_trap();
  }
  CheckMessages(qv::ParseMessages(data, size));
  return 0;
}
