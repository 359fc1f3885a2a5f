// One message of the telematic server link: an XML header, the marker "<data>"
// and dataSize raw bytes; the reader that cuts messages out of a byte stream.
#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// Message types.
inline constexpr int32_t Type_Message = 1;
inline constexpr int32_t Type_Quary = 2;
inline constexpr int32_t Type_Answer = 3;
inline constexpr int32_t Type_Error = 4;

// devProtocol values: control messages between program and server, and
// exchanges with a controller on the Drovik protocol.
inline constexpr int32_t kProtocolControl = 32;
inline constexpr int32_t kProtocolDrovik = 8;

// Control codes (msgType of devProtocol 32).
inline constexpr int32_t kControlHello = 1;
inline constexpr int32_t kControlBye = 2;
inline constexpr int32_t kControlStatus = 3;
inline constexpr int32_t kControlUserKey = 5;
inline constexpr int32_t kControlFirmware = 6;

inline constexpr int64_t kNoDevice = -1;
inline constexpr char kProgramName[] = "KDVServer";
inline constexpr std::string_view kDataMarker = "<data>";
// The buffer the client serialises each header into.
inline constexpr size_t kHeaderBufferSize = 0x8000;

class LocalServerMessage;
using MessagePtr = std::unique_ptr<LocalServerMessage>;
using MessageList = std::vector<MessagePtr>;

class LocalServerMessage {
 public:
  LocalServerMessage();
  LocalServerMessage(int32_t id, int64_t devId, int32_t devProtocol, int32_t type, int32_t msgType);

  // Writes the header text and the marker (no data, no terminating zero).
  // size: in the capacity, out the bytes written. False, with nothing
  // written, when they do not fit.
  bool SerializeHeader(uint8_t* buffer, size_t& size) const;
  // The header text and the marker as SerializeHeader writes them.
  std::string HeaderText() const;

  std::string GetTypeText() const;
  // 0 for a text other than the four type texts.
  void SetTypeFromText(std::string_view text);
  std::string GetDevIdText() const;
  std::string GetProgramName() const { return programName; }

  // Takes the data bytes out of a complete frame: a copy of the dataSize bytes
  // behind the first marker when the frame ends exactly there, else no data.
  // False when the frame holds no marker.
  bool AttachData(const uint8_t* frame, size_t length);

  // Gives the message its data; dataSize follows.
  void SetData(std::vector<uint8_t> bytes);
  void SetData(const void* bytes, size_t count);
  bool HasData() const { return !data.empty(); }

  std::chrono::system_clock::time_point created;
  int32_t id = -1;
  int64_t devId = kNoDevice;
  int32_t devProtocol = kProtocolControl;
  std::string programName = kProgramName;
  int32_t type = 0;
  int32_t msgType = 0;
  std::vector<uint8_t> data;  // empty: no data
  int32_t dataSize = 0;
};

// Received bytes not yet cut into messages, one per connection.
class ReassemblyBuffer {
 public:
  static constexpr size_t kCapacity = 0x40000;

  ReassemblyBuffer() : bytes_(kCapacity + 1, 0) {}
  size_t Count() const { return count_; }
  const uint8_t* Bytes() const { return bytes_.data(); }
  // Bytes of a message too large for the buffer still to be discarded.
  uint64_t Discarding() const { return discard_; }

 private:
  friend MessageList ReassembleStream(ReassemblyBuffer&, const uint8_t*, size_t);
  size_t FrameHeld(MessageList& messages);
  std::vector<uint8_t> bytes_;  // held bytes and a terminating zero
  size_t count_ = 0;
  uint64_t discard_ = 0;
};

// Appends the received bytes and returns the complete messages, in stream
// order. The block goes in as far as the buffer has room and what is held is
// framed before the rest goes in: a frame of up to kCapacity bytes and the
// frames behind it come out whatever the block sizes. A full buffer that
// frames nothing is emptied and the rest of the block dropped; stray bytes in
// front of a frame that fits only without them go at once. Frames start at
// "<LocalServerMessage"; a header cut off by the next
// one is stray text. Stray bytes go with the frame behind them. A header
// without a dataSize element stops the scan: its bytes wait until the
// overflow rule drops them. A negative dataSize consumes the header without a
// message; a frame larger than the buffer is consumed by its count, the bytes
// still to come discarded as they arrive, and nothing inside it is framed.
MessageList ReassembleStream(ReassemblyBuffer& buffer, const uint8_t* bytes, size_t count);

// The messages of one complete frame: one for a well-formed frame, else none.
MessageList ParseMessages(const uint8_t* frame, size_t length);

// The usual conversion of a leading decimal number: leading blanks and a sign,
// digits up to the first other character, 0 without digits; saturates.
int64_t LeadingInt64(std::string_view text);
int32_t LeadingInt32(std::string_view text);

}  // namespace qv
