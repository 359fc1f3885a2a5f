/*
 * Converts messages to the link's bytes and back. Encode writes a header of tagged lines, then the
 * data as raw bytes with no closing tag, so dataSize alone tells where a message ends. WireReader
 * collects stream pieces of any size and gives out a message once its header and all its data are
 * in. The answer builders fill in a WireMessage whose other fields keep their defaults, such as
 * type Type_Answer.
 */
#include "fake_server/wire_message.h"

#include <cstdlib>

namespace qv::fake {

namespace {

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

std::string Unescape(std::string text) {
  // The ampersand comes last, so that "&amp;lt;" turns back into "&lt;" and is not decoded a
  // second time into "<".
  const std::pair<const char*, char> entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
  for (const auto& [entity, c] : entities) {
    // The search resumes behind the character just put in, so "&amp;amp;" becomes "&amp;" and
    // stops there.
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::char_traits<char>::length(entity), 1, c);
    }
  }
  return text;
}

void Line(std::string& out, const char* name, const std::string& text) {
  out += "\t<";
  out += name;
  out += '>';
  out += Escape(text);
  out += "</";
  out += name;
  out += ">\n";
}

// Text of <name>...</name> inside a header; nullopt when absent.
std::optional<std::string> Element(const std::string& header, const std::string& name) {
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  const size_t begin = header.find(open);
  if (begin == std::string::npos) return std::nullopt;
  const size_t end = header.find(close, begin + open.size());
  if (end == std::string::npos) return std::nullopt;
  return Unescape(header.substr(begin + open.size(), end - begin - open.size()));
}

// An absent element or text without leading digits counts as 0, so a header lacking dataSize is
// read as a message without data.
long long Number(const std::optional<std::string>& text) { return text ? std::strtoll(text->c_str(), nullptr, 10) : 0; }

}  // namespace

std::string HeaderText(const WireMessage& m) {
  std::string out = "<LocalServerMessage>\n";
  Line(out, "id", std::to_string(m.id));
  Line(out, "devId", std::to_string(m.devId));
  Line(out, "devProtocol", std::to_string(m.devProtocol));
  Line(out, "programName", m.programName);
  Line(out, "type", m.type);
  Line(out, "msgType", std::to_string(m.msgType));
  // dataSizeText changes only the announced size; Encode still writes all of data.
  Line(out, "dataSize", m.dataSizeText ? *m.dataSizeText : std::to_string(m.data.size()));
  out += "</LocalServerMessage>\n<data>";
  return out;
}

std::vector<uint8_t> Encode(const WireMessage& message) {
  const std::string header = HeaderText(message);
  std::vector<uint8_t> bytes(header.begin(), header.end());
  bytes.insert(bytes.end(), message.data.begin(), message.data.end());
  return bytes;
}

std::vector<uint8_t> Encode(const std::vector<WireMessage>& messages) {
  std::vector<uint8_t> bytes;
  for (const WireMessage& m : messages) {
    const std::vector<uint8_t> one = Encode(m);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

WireMessage HelloAnswer(int32_t index) {
  WireMessage m;
  // The index travels in the id field, where a received message carries its sender's id.
  m.id = index;
  m.msgType = 1;
  return m;
}

WireMessage ByeAnswer(int32_t index) {
  WireMessage m;
  m.id = index;
  m.msgType = 2;
  return m;
}

// Repeats the request's id, device, protocol and msgType, so the answer can be matched to it; type
// stays Type_Answer.
WireMessage AnswerTo(const WireMessage& request, std::vector<uint8_t> data) {
  WireMessage m;
  m.id = request.id;
  m.devId = request.devId;
  m.devProtocol = request.devProtocol;
  m.msgType = request.msgType;
  m.data = std::move(data);
  return m;
}

WireMessage ErrorTo(const WireMessage& request, const std::string& text) {
  WireMessage m = AnswerTo(request, Bytes(text));
  m.type = "Type_Error";
  return m;
}

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Returns the messages completed by these bytes, perhaps none or several. An unfinished rest stays
// in stream_ for the next call, so one reader must serve one connection.
std::vector<WireMessage> WireReader::Feed(const uint8_t* bytes, size_t count) {
  stream_.append(reinterpret_cast<const char*>(bytes), count);
  std::vector<WireMessage> messages;
  static const std::string kOpen = "<LocalServerMessage>", kMarker = "<data>";
  for (;;) {
    const size_t start = stream_.find(kOpen);
    if (start == std::string::npos) break;
    const size_t marker = stream_.find(kMarker, start);
    if (marker == std::string::npos) break;
    const size_t dataBegin = marker + kMarker.size();
    const std::string header = stream_.substr(start, dataBegin - start);
    const long long size = Number(Element(header, "dataSize"));
    if (size < 0) {
      // A negative size gives no usable end, so only the header is dropped and the search goes on
      // behind its marker.
      stream_.erase(0, dataBegin);
      continue;
    }
    // With dataSize 5 and 3 data bytes in, the message stays in the stream and its header is
    // parsed again on the next call.
    if (stream_.size() - dataBegin < static_cast<size_t>(size)) break;
    WireMessage m;
    m.header = header;
    m.id = static_cast<int32_t>(Number(Element(header, "id")));
    m.devId = Number(Element(header, "devId"));
    m.devProtocol = static_cast<int32_t>(Number(Element(header, "devProtocol")));
    m.programName = Element(header, "programName").value_or("");
    m.type = Element(header, "type").value_or("");
    m.msgType = static_cast<int32_t>(Number(Element(header, "msgType")));
    m.data.assign(stream_.begin() + static_cast<std::ptrdiff_t>(dataBegin),
                  stream_.begin() + static_cast<std::ptrdiff_t>(dataBegin + static_cast<size_t>(size)));
    // Also removes anything that stood before the opening tag.
    stream_.erase(0, dataBegin + static_cast<size_t>(size));
    messages.push_back(std::move(m));
  }
  return messages;
}

}  // namespace qv::fake
