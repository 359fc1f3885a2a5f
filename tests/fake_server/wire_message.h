// The fake server's own view of the relay link's messages: header text
// written and read by plain text rules, independent of the client's code.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv::fake {

struct WireMessage {
  int32_t id = -1;
  int64_t devId = -1;
  int32_t devProtocol = 32;
  std::string programName = "KDVServer";
  std::string type = "Type_Answer";
  int32_t msgType = 0;
  std::vector<uint8_t> data;
  // Written as the dataSize text instead of the data's size (a lying header).
  std::optional<std::string> dataSizeText;
  // Received messages: the header with its marker as it came, and the number
  // of the connection it came on (1 for the first one accepted).
  std::string header;
  int connection = 0;

  bool Is(int32_t protocol, const char* typeText, int32_t code) const {
    return devProtocol == protocol && type == typeText && msgType == code;
  }
  std::string DataText() const { return std::string(data.begin(), data.end()); }
};

// "<LocalServerMessage>\n\t<id>...</id>\n ... </LocalServerMessage>\n<data>"
std::string HeaderText(const WireMessage& message);
std::vector<uint8_t> Encode(const WireMessage& message);
std::vector<uint8_t> Encode(const std::vector<WireMessage>& messages);

// Answers of the server.
WireMessage HelloAnswer(int32_t index);
WireMessage ByeAnswer(int32_t index);
WireMessage AnswerTo(const WireMessage& request, std::vector<uint8_t> data = {});
WireMessage ErrorTo(const WireMessage& request, const std::string& text);
std::vector<uint8_t> Bytes(const std::string& text);

// Cuts the client's messages out of the received stream.
class WireReader {
 public:
  std::vector<WireMessage> Feed(const uint8_t* bytes, size_t count);

 private:
  std::string stream_;
};

}  // namespace qv::fake
