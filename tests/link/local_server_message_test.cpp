/*
 * Tests the message record exchanged with the local server, its text header and the parser that
 * reads frames back. A frame is an XML header, a data marker and then raw bytes whose number the
 * header gives in dataSize. Most expected texts and parsed frames are built by hand, so writer and
 * parser are checked apart; the escaping and round trip tests feed written headers back into the
 * parser. The last test pins how numbers are read from text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "link/local_server_message.h"

namespace qv {
namespace {

using namespace std::string_literals;

// The result points into the string, so it is valid only while that string lives unchanged.
const uint8_t* Raw(const std::string& s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The Hello request header, written by hand.
const std::string kHelloHeader =
    "<LocalServerMessage>\n"
    "\t<id>-1</id>\n"
    "\t<devId>-1</devId>\n"
    "\t<devProtocol>32</devProtocol>\n"
    "\t<programName>KDVServer</programName>\n"
    "\t<type>Type_Quary</type>\n"
    "\t<msgType>1</msgType>\n"
    "\t<dataSize>0</dataSize>\n"
    "</LocalServerMessage>\n"
    "<data>";

// The values are passed as text, so tests can build headers with a misspelt type or a dataSize
// that disagrees with the data.
std::string Header(const std::string& id, const std::string& devId, const std::string& protocol,
                   const std::string& type, const std::string& msgType, const std::string& dataSize) {
  return "<LocalServerMessage>\n\t<id>" + id + "</id>\n\t<devId>" + devId + "</devId>\n\t<devProtocol>" + protocol +
         "</devProtocol>\n\t<programName>KDVServer</programName>\n\t<type>" + type + "</type>\n\t<msgType>" + msgType +
         "</msgType>\n\t<dataSize>" + dataSize + "</dataSize>\n</LocalServerMessage>\n<data>";
}

TEST(LocalServerMessageTest, ConstructorsSetTheRecordDefaults) {
  LocalServerMessage plain;
  EXPECT_EQ(plain.id, -1);
  EXPECT_EQ(plain.devId, -1);
  EXPECT_EQ(plain.devProtocol, 32);
  EXPECT_EQ(plain.GetProgramName(), "KDVServer");
  EXPECT_EQ(plain.type, 0);
  EXPECT_EQ(plain.msgType, 0);
  EXPECT_FALSE(plain.HasData());
  EXPECT_EQ(plain.dataSize, 0);

  LocalServerMessage keyed(4, 1234567890123LL, 8, Type_Quary, 0x30);
  EXPECT_EQ(keyed.id, 4);
  EXPECT_EQ(keyed.devId, 1234567890123LL);
  EXPECT_EQ(keyed.devProtocol, 8);
  EXPECT_EQ(keyed.type, Type_Quary);
  EXPECT_EQ(keyed.msgType, 0x30);
  EXPECT_EQ(keyed.programName, "KDVServer");
  EXPECT_EQ(keyed.dataSize, 0);
}

TEST(LocalServerMessageTest, HelloHeaderIsWrittenByteForByte) {
  LocalServerMessage hello(-1, -1, kProtocolControl, Type_Quary, kControlHello);
  uint8_t buffer[kHeaderBufferSize];
  // size goes in as the room available and comes back as the number of bytes written.
  size_t size = sizeof buffer;
  ASSERT_TRUE(hello.SerializeHeader(buffer, size));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), kHelloHeader);
}

TEST(LocalServerMessageTest, HeaderCarriesSixtyFourBitIdsAndTheDataSize) {
  LocalServerMessage request(7, 0x0123456789ABCDEFLL, kProtocolDrovik, Type_Quary, 0x30);
  // SetData also sets dataSize, which the header then states as 1180; the data itself is not part
  // of the header text.
  request.SetData(std::vector<uint8_t>(1180, 0));
  EXPECT_EQ(request.HeaderText(), Header("7", "81985529216486895", "8", "Type_Quary", "48", "1180"));
  EXPECT_EQ(request.GetDevIdText(), "81985529216486895");
  request.devId = INT64_MIN;
  EXPECT_EQ(request.GetDevIdText(), "-9223372036854775808");
}

TEST(LocalServerMessageTest, HeaderThatDoesNotFitWritesNothing) {
  const LocalServerMessage hello(-1, -1, kProtocolControl, Type_Quary, kControlHello);
  // A buffer of exactly the header's length is enough, so there is no room needed for a
  // terminating zero.
  std::vector<uint8_t> buffer(kHelloHeader.size(), 0xEE);
  size_t size = buffer.size();
  ASSERT_TRUE(hello.SerializeHeader(buffer.data(), size));
  EXPECT_EQ(size, kHelloHeader.size());

  std::fill(buffer.begin(), buffer.end(), 0xEE);
  // One byte short: the call must refuse before writing, leaving both size and the 0xEE fill as
  // they were.
  size = kHelloHeader.size() - 1;
  EXPECT_FALSE(hello.SerializeHeader(buffer.data(), size));
  EXPECT_EQ(size, kHelloHeader.size() - 1);
  EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0xEE; }));

  LocalServerMessage huge;
  // The name alone is as long as the limit, so with its tags the header cannot fit.
  huge.programName.assign(kHeaderBufferSize, 'x');
  size = kHeaderBufferSize;
  EXPECT_FALSE(huge.SerializeHeader(buffer.data(), size));
}

TEST(LocalServerMessageTest, TypeTexts) {
  const struct {
    int32_t type;
    const char* text;
    // Differs from type for 5 and -1: both are written as Type_Unknown, which reads back as 0.
    int32_t readBack;
  } cases[] = {
      {1, "Type_Message", 1}, {2, "Type_Quary", 2},   {3, "Type_Answer", 3},   {4, "Type_Error", 4},
      {0, "Type_Unknown", 0}, {5, "Type_Unknown", 0}, {-1, "Type_Unknown", 0},
  };
  for (const auto& c : cases) {
    LocalServerMessage m;
    m.type = c.type;
    EXPECT_EQ(m.GetTypeText(), c.text) << c.type;
    m.SetTypeFromText(c.text);
    EXPECT_EQ(m.type, c.readBack) << c.text;
  }
  LocalServerMessage m;
  // Starting from 3 shows that a text in the wrong case resets the type to 0 instead of leaving
  // the old value.
  m.type = 3;
  m.SetTypeFromText("type_answer");
  EXPECT_EQ(m.type, 0);
}

TEST(LocalServerMessageTest, ElementTextsAreEscaped) {
  LocalServerMessage m(1, 2, 32, Type_Message, 3);
  m.programName = "a<b&c>d";
  const std::string header = m.HeaderText();
  EXPECT_NE(header.find("\t<programName>a&lt;b&amp;c&gt;d</programName>\n"), std::string::npos) << header;
  const MessageList parsed = ParseMessages(Raw(header), header.size());
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0]->programName, "a<b&c>d");
}

TEST(LocalServerMessageTest, RoundTripKeepsEveryFieldAndBinaryData) {
  LocalServerMessage sent(9, -5000000000LL, kProtocolDrovik, Type_Answer, 0x80);
  // The s suffix keeps the zero bytes, giving 1 + 1 + 6 + 18 + 1 + 1 = 28 bytes. The marker text
  // inside the data must not be taken for the one that ends the header.
  const std::string payload = "\x00\x01<data>LocalServerMessage\x00\xFF"s;
  sent.SetData(payload.data(), payload.size());
  ASSERT_EQ(sent.dataSize, 28);
  const std::string frame = sent.HeaderText() + payload;

  const MessageList parsed = ParseMessages(Raw(frame), frame.size());
  ASSERT_EQ(parsed.size(), 1u);
  const LocalServerMessage& got = *parsed[0];
  EXPECT_EQ(got.id, 9);
  EXPECT_EQ(got.devId, -5000000000LL);
  EXPECT_EQ(got.devProtocol, kProtocolDrovik);
  EXPECT_EQ(got.type, Type_Answer);
  EXPECT_EQ(got.msgType, 0x80);
  EXPECT_EQ(got.dataSize, 28);
  EXPECT_EQ(std::string(got.data.begin(), got.data.end()), payload);
}

TEST(LocalServerMessageTest, ParserMatchesNamesWithoutCaseAndReadsLeadingNumbers) {
  // Element names match in any case, but the type text must keep its exact spelling. The id reads
  // as 12, stopping at x, and the msgType abc reads as 0 without losing the message.
  const std::string frame =
      "<localservermessage><ID> 12xyz</ID><DevID>+9876543210123</DevID><DEVPROTOCOL>32</DEVPROTOCOL>"
      "<ProgramName>Srv</ProgramName><TYPE>Type_Error</TYPE><msgtype>abc</msgtype><datasize>3</datasize>"
      "</localservermessage><data>err";
  const MessageList parsed = ParseMessages(Raw(frame), frame.size());
  ASSERT_EQ(parsed.size(), 1u);
  EXPECT_EQ(parsed[0]->id, 12);
  EXPECT_EQ(parsed[0]->devId, 9876543210123LL);
  EXPECT_EQ(parsed[0]->type, Type_Error);
  EXPECT_EQ(parsed[0]->msgType, 0);
  EXPECT_EQ(parsed[0]->programName, "Srv");
  EXPECT_EQ(std::string(parsed[0]->data.begin(), parsed[0]->data.end()), "err");
}

TEST(LocalServerMessageTest, FramesThatGiveNoMessage) {
  std::string missingType = Header("1", "-1", "32", "Type_Answer", "1", "0");
  // Removes the whole type line, tab and line end included, so the rest stays a well-formed
  // header.
  missingType.erase(missingType.find("\t<type>"), std::string("\t<type>Type_Answer</type>\n").size());
  const std::string cases[] = {
      Header("1", "-1", "32", "Type_Unknown", "1", "0"),
      Header("1", "-1", "32", "Answer", "1", "0"),
      missingType,
      "<LocalServerMessage><id>1</id>",                                 // broken XML
      "<Other><id>1</id></Other><data>",                                // another element
      Header("1", "-1", "32", "Type_Answer", "1", "0").substr(0, 200),  // no marker
  };
  for (const std::string& frame : cases) {
    EXPECT_TRUE(ParseMessages(Raw(frame), frame.size()).empty()) << frame;
  }
}

TEST(LocalServerMessageTest, DataIsTakenOnlyWhenTheFrameEndsBehindIt) {
  const struct {
    std::string dataSize;
    std::string tail;
    bool hasData;
  } cases[] = {
      {"0", "", false},       // no data: the frame ends with ">"
      {"4", "abcd", true},    // exact
      {"4", "abc", false},    // short frame
      {"4", "abcde", false},  // long frame
      {"-3", "", false},      // negative size
      {"-3", "abc", false},  {"2147483647", "x", false},
  };
  for (const auto& c : cases) {
    const std::string frame = Header("1", "-1", "32", "Type_Answer", "3", c.dataSize) + c.tail;
    const MessageList parsed = ParseMessages(Raw(frame), frame.size());
    // A dataSize that disagrees with the bytes behind the marker loses the data, not the message.
    ASSERT_EQ(parsed.size(), 1u) << c.dataSize;
    EXPECT_EQ(parsed[0]->HasData(), c.hasData) << c.dataSize << "/" << c.tail;
    if (c.hasData) {
      EXPECT_EQ(parsed[0]->data.size(), size_t(parsed[0]->dataSize));
    }
  }
  LocalServerMessage m;
  // Two bytes could be cut from the end of abc, but no marker stands before them, so nothing is
  // attached.
  m.dataSize = 2;
  const std::string noMarker = "abc";
  EXPECT_FALSE(m.AttachData(Raw(noMarker), noMarker.size()));
}

// Leading blanks and a sign are accepted, then digits up to the first other character; no digits
// there gives 0. Values out of range stop at the nearest limit: 4294967296 fits 64 bits but
// becomes INT32_MAX in 32, where plain truncation would give 0.
TEST(LocalServerMessageTest, LeadingNumberConversion) {
  const struct {
    const char* text;
    int64_t value64;
    int32_t value32;
  } cases[] = {
      {"", 0, 0},
      {"abc", 0, 0},
      {"  42", 42, 42},
      {"\t-7x", -7, -7},
      {"+15 3", 15, 15},
      {"- 5", 0, 0},
      {"4294967296", 4294967296LL, INT32_MAX},
      {"-4294967296", -4294967296LL, INT32_MIN},
      {"9223372036854775807", INT64_MAX, INT32_MAX},
      {"99999999999999999999", INT64_MAX, INT32_MAX},
      {"-9223372036854775808", INT64_MIN, INT32_MIN},
      {"-99999999999999999999", INT64_MIN, INT32_MIN},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LeadingInt64(c.text), c.value64) << c.text;
    EXPECT_EQ(LeadingInt32(c.text), c.value32) << c.text;
  }
}

}  // namespace
}  // namespace qv
