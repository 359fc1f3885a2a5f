/*
 * Turns messages into header text and cuts them back out of a byte stream. Outgoing, HeaderText
 * prints the fields as XML and adds the marker; the data bytes are not part of that text.
 * Incoming, ReassembleStream copies a block into the buffer and calls FrameHeld, which finds a
 * header, takes the frame's length from dataSize and passes whole frames to MessageFromHeader.
 * There ReadFields fills the fields and AttachData copies the data. The buffer's count_ and
 * discard_ carry the state from one block to the next, so blocks must come in stream order.
 */
#include "link/local_server_message.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <limits>
#include <pugixml.hpp>

#include "link/link_trace.h"

namespace qv {

namespace {

constexpr char kRootName[] = "LocalServerMessage";
// Has no closing ">", so an element with attributes is found too. The stream search for it is
// case-sensitive, unlike the name comparison in ChildNoCase.
constexpr std::string_view kHeaderOpen = "<LocalServerMessage";

// Appends every block the printer gives to a text.
struct xml_string_writer : pugi::xml_writer {
  std::string text;
  void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// pugixml escapes the text when it prints, so a programName that contains the marker cannot be
// mistaken for the real one.
void AppendTextElement(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).append_child(pugi::node_pcdata).set_value(text.c_str());
}

void AppendTextElement(pugi::xml_node parent, const char* name, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  AppendTextElement(parent, name, std::string(text));
}

std::string SaveDocumentToString(const pugi::xml_document& document) {
  xml_string_writer writer;
  // Printing the document, unlike saving it, adds no XML declaration: the text begins directly
  // with the root element.
  document.print(writer, "\t", pugi::format_indent, pugi::encoding_auto, 0);
  return writer.text;
}

std::string_view AsText(const uint8_t* bytes, size_t count) {
  return std::string_view(reinterpret_cast<const char*>(bytes), count);
}

// Folds ASCII letters only. The final length test refuses a name that is just a prefix: "data"
// against "dataSize" runs out at i = 4, not 8.
bool EqualsNoCase(const char* name, std::string_view wanted) {
  size_t i = 0;
  for (; name[i] != '\0'; ++i) {
    if (i >= wanted.size()) return false;
    char a = name[i], b = wanted[i];
    if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z') b = char(b - 'A' + 'a');
    if (a != b) return false;
  }
  return i == wanted.size();
}

pugi::xml_node ChildNoCase(pugi::xml_node node, std::string_view name) {
  for (pugi::xml_node child : node.children()) {
    if (child.type() == pugi::node_element && EqualsNoCase(child.name(), name)) return child;
  }
  return {};
}

// The LocalServerMessage element of a header text, or a null node.
pugi::xml_node LoadHeader(const uint8_t* text, size_t length, pugi::xml_document& document) {
  // load_buffer parses a copy, so the received bytes stay unchanged for AttachData. A parse error
  // gives the null node, in which ChildNoCase finds nothing.
  if (!document.load_buffer(text, length, pugi::parse_default, pugi::encoding_utf8)) return {};
  return ChildNoCase(document, kRootName);
}

// All seven elements must be present, in whatever order. The fields are filled before the type is
// checked, so after false the message is partly written and has to be dropped, as
// MessageFromHeader does.
bool ReadFields(pugi::xml_node root, LocalServerMessage& message) {
  const pugi::xml_node id = ChildNoCase(root, "id"), devId = ChildNoCase(root, "devId"),
                       devProtocol = ChildNoCase(root, "devProtocol"), programName = ChildNoCase(root, "programName"),
                       type = ChildNoCase(root, "type"), msgType = ChildNoCase(root, "msgType"),
                       dataSize = ChildNoCase(root, "dataSize");
  if (!id || !devId || !devProtocol || !programName || !type || !msgType || !dataSize) return false;
  message.id = LeadingInt32(id.child_value());
  message.devId = LeadingInt64(devId.child_value());
  message.devProtocol = LeadingInt32(devProtocol.child_value());
  message.programName = programName.child_value();
  message.SetTypeFromText(type.child_value());
  message.msgType = LeadingInt32(msgType.child_value());
  message.dataSize = LeadingInt32(dataSize.child_value());
  return message.type != 0;
}

// frame must begin at the header and length must cover the data as well, because AttachData
// compares the bytes behind the marker with dataSize.
MessagePtr MessageFromHeader(pugi::xml_node root, const uint8_t* frame, size_t length) {
  if (!root) return nullptr;
  auto message = std::make_unique<LocalServerMessage>();
  if (!ReadFields(root, *message) || !message->AttachData(frame, length)) return nullptr;
  return message;
}

}  // namespace

LocalServerMessage::LocalServerMessage() : created(std::chrono::system_clock::now()) {}

LocalServerMessage::LocalServerMessage(int32_t id, int64_t devId, int32_t devProtocol, int32_t type, int32_t msgType)
    : created(std::chrono::system_clock::now()),
      id(id),
      devId(devId),
      devProtocol(devProtocol),
      type(type),
      msgType(msgType) {}

std::string LocalServerMessage::HeaderText() const {
  pugi::xml_document document;
  pugi::xml_node root = document.append_child(kRootName);
  AppendTextElement(root, "id", id);
  AppendTextElement(root, "devId", GetDevIdText());
  AppendTextElement(root, "devProtocol", devProtocol);
  AppendTextElement(root, "programName", programName);
  AppendTextElement(root, "type", GetTypeText());
  AppendTextElement(root, "msgType", msgType);
  AppendTextElement(root, "dataSize", dataSize);
  return SaveDocumentToString(document).append(kDataMarker);
}

// On failure size keeps the capacity that was passed in; it becomes the text length only on
// success.
bool LocalServerMessage::SerializeHeader(uint8_t* buffer, size_t& size) const {
  const std::string text = HeaderText();
  if (text.size() > size) return false;
  std::memcpy(buffer, text.data(), text.size());
  size = text.size();
  return true;
}

std::string LocalServerMessage::GetTypeText() const {
  switch (type) {
    case Type_Message: return "Type_Message";
    case Type_Quary: return "Type_Quary";
    case Type_Answer: return "Type_Answer";
    case Type_Error: return "Type_Error";
    // SetTypeFromText turns this text into 0, and ReadFields refuses type 0, so such a header does
    // not come back as a message.
    default: return "Type_Unknown";
  }
}

void LocalServerMessage::SetTypeFromText(std::string_view text) {
  if (text == "Type_Message")
    type = Type_Message;
  else if (text == "Type_Quary")
    type = Type_Quary;
  else if (text == "Type_Answer")
    type = Type_Answer;
  else if (text == "Type_Error")
    type = Type_Error;
  else
    type = 0;
}

std::string LocalServerMessage::GetDevIdText() const {
  char text[24];
  std::snprintf(text, sizeof text, "%" PRId64, devId);
  return text;
}

bool LocalServerMessage::AttachData(const uint8_t* frame, size_t length) {
  const size_t marker = AsText(frame, length).find(kDataMarker);
  if (marker == std::string_view::npos) return false;
  data.clear();
  const size_t begin = marker + kDataMarker.size();
  // With the marker at 200, begin is 206; a length of 216 leaves 10 bytes, copied only if dataSize
  // is 10. On a mismatch data stays empty while dataSize keeps the header's number, so HasData is
  // the test for data.
  if (dataSize > 0 && length - begin == static_cast<uint64_t>(dataSize)) data.assign(frame + begin, frame + length);
  return true;
}

void LocalServerMessage::SetData(std::vector<uint8_t> bytes) {
  // dataSize is a signed 32-bit field, so a larger block is replaced by no data rather than given
  // a wrapped size.
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) bytes.clear();
  data = std::move(bytes);
  dataSize = static_cast<int32_t>(data.size());
}

void LocalServerMessage::SetData(const void* bytes, size_t count) {
  const auto* first = static_cast<const uint8_t*>(bytes);
  // With count 0 the pointer is not read and may be null.
  SetData(count ? std::vector<uint8_t>(first, first + count) : std::vector<uint8_t>());
}

// Cuts the complete frames out of the held bytes and compacts the rest;
// returns the bytes consumed.
size_t ReassemblyBuffer::FrameHeld(MessageList& messages) {
  uint8_t* held = bytes_.data();
  // Everything before consumed goes; the buffer is compacted once at the end.
  const std::string_view text = AsText(held, count_);
  // consumed is the end of the bytes that can go, scan the place where the next search starts.
  // They differ after a cut-off header: scan moves on, and the stray bytes go once the frame
  // behind them is consumed.
  size_t consumed = 0, scan = 0;
  for (;;) {
    const size_t start = text.find(kHeaderOpen, scan);
    // Bytes without an opening stay held, since the opening itself may be split between two
    // blocks.
    if (start == std::string_view::npos) break;
    const size_t marker = text.find(kDataMarker, start);
    if (marker == std::string_view::npos) break;                              // the header is still arriving
    const size_t next = text.substr(0, marker).find(kHeaderOpen, start + 1);  // only one before the marker counts
    if (next != std::string_view::npos) {  // a header cut off by the next one: stray text before it
      scan = next;
      continue;
    }
    pugi::xml_document document;
    const pugi::xml_node root = LoadHeader(held + start, marker - start, document);
    const pugi::xml_node sizeNode = ChildNoCase(root, "dataSize");
    if (!sizeNode) break;  // cannot be framed: waits for the overflow rule
    const int64_t dataSize = LeadingInt32(sizeNode.child_value());
    // Offset of the marker's last character from start: a marker 200 bytes in gives 205, and with
    // dataSize 10 the frame length below is 216.
    const size_t markerEnd = marker - start + kDataMarker.size() - 1;
    LinkTrace("%i %i %i %i", int(start - consumed), int(markerEnd), int(dataSize), int(count_ - consumed));
    if (dataSize < 0) {  // no message; the header goes
      consumed = scan = marker + kDataMarker.size();
      continue;
    }
    const uint64_t frameLength = uint64_t(markerEnd) + 1 + uint64_t(dataSize);
    if (frameLength > kCapacity) {
      // Never held whole: what has arrived goes now, the rest as it arrives.
      discard_ = start + frameLength - count_;
      consumed = count_;
      break;
    }
    if (start + frameLength > count_) {  // incomplete
      // A frame that fits the buffer only without the stray bytes in front
      // of it: those go now.
      if (start + frameLength > kCapacity) consumed = start;
      break;
    }
    // A complete frame with a missing field or an unknown type gives no message but is still
    // consumed by its length, so the search resumes behind its data and not inside it.
    if (MessagePtr message = MessageFromHeader(root, held + start, size_t(frameLength))) {
      messages.push_back(std::move(message));
    }
    consumed = scan = start + size_t(frameLength);
  }
  if (consumed) {
    // Moved only after the loop, because text and the offsets found in it refer to the bytes in
    // their old place. The regions may overlap, hence memmove.
    std::memmove(held, held + consumed, count_ - consumed);
    count_ -= consumed;
    held[count_] = 0;
  }
  return consumed;
}

MessageList ReassembleStream(ReassemblyBuffer& buffer, const uint8_t* bytes, size_t count) {
  MessageList messages;
  uint8_t* held = buffer.bytes_.data();
  // The block goes in as far as it fits; what is held is framed before more
  // of it goes in, so a frame that fits the buffer always comes out whole.
  for (;;) {
    // With 100 bytes still to discard and a block of 150, the first 100 are skipped and 50 go on.
    // This runs on each turn because FrameHeld may have set discard_ within the same block.
    const size_t discarded = size_t(std::min<uint64_t>(buffer.discard_, count));
    buffer.discard_ -= discarded;
    bytes += discarded;
    count -= discarded;
    // count_ never exceeds kCapacity, so the subtraction cannot wrap; the extra byte in bytes_
    // leaves room for the zero when the buffer is full.
    const size_t take = std::min(count, ReassemblyBuffer::kCapacity - buffer.count_);
    if (take) std::memcpy(held + buffer.count_, bytes, take);
    buffer.count_ += take;
    held[buffer.count_] = 0;
    bytes += take;
    count -= take;
    const size_t consumed = buffer.FrameHeld(messages);
    // A full buffer that framed nothing is kept if the block ends here; the next block finds no
    // room, frames nothing again and triggers the rule below.
    if (count == 0) break;
    if (consumed == 0 && buffer.count_ == ReassemblyBuffer::kCapacity) {
      // A full buffer that frames nothing: it is emptied and the rest of the block dropped.
      buffer.count_ = 0;
      held[0] = 0;
      break;
    }
  }
  return messages;
}

MessageList ParseMessages(const uint8_t* frame, size_t length) {
  MessageList messages;
  const size_t marker = AsText(frame, length).find(kDataMarker);
  pugi::xml_document document;
  // Without a marker the whole text is parsed, but AttachData then fails and the list stays empty.
  const pugi::xml_node root = LoadHeader(frame, marker == std::string_view::npos ? length : marker, document);
  if (MessagePtr message = MessageFromHeader(root, frame, length)) messages.push_back(std::move(message));
  return messages;
}

int64_t LeadingInt64(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Accumulate towards the sign so that the most negative value is reachable.
  int64_t value = 0;
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max(), kMin = std::numeric_limits<int64_t>::min();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    const int digit = text[i] - '0';
    if (negative) {
      // The limit is tested before multiplying, since signed overflow is undefined. For
      // 9223372036854775808 the value before the last digit is 922337203685477580, above (kMax -
      // 8) / 10 = 922337203685477579, so kMax is returned; with a minus sign the same digits reach
      // kMin exactly.
      if (value < (kMin + digit) / 10) return kMin;
      value = value * 10 - digit;
    } else {
      if (value > (kMax - digit) / 10) return kMax;
      value = value * 10 + digit;
    }
  }
  return value;
}

// Converts in 64 bits and then clamps: "3000000000" gives 2147483647.
int32_t LeadingInt32(std::string_view text) {
  const int64_t value = LeadingInt64(text);
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace qv
