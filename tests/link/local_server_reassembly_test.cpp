#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "link/local_server_message.h"

namespace qv {
namespace {

using namespace std::string_literals;

// A server frame, written by hand.
std::string Frame(int id, const std::string& devId, int msgType, const std::string& data,
                  const std::string& dataSizeText = "") {
  return "<LocalServerMessage>\n\t<id>" + std::to_string(id) + "</id>\n\t<devId>" + devId +
         "</devId>\n\t<devProtocol>8</devProtocol>\n\t<programName>KDVServer</programName>\n"
         "\t<type>Type_Answer</type>\n\t<msgType>" +
         std::to_string(msgType) + "</msgType>\n\t<dataSize>" +
         (dataSizeText.empty() ? std::to_string(data.size()) : dataSizeText) +
         "</dataSize>\n</LocalServerMessage>\n<data>" + data;
}

struct LocalServerReassemblyTest : ::testing::Test {
  std::unique_ptr<ReassemblyBuffer> buffer = std::make_unique<ReassemblyBuffer>();

  MessageList Feed(const std::string& bytes) {
    return ReassembleStream(*buffer, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
  static std::string DataOf(const MessagePtr& m) { return std::string(m->data.begin(), m->data.end()); }
};

TEST_F(LocalServerReassemblyTest, SplitMessageIsReturnedOnceAfterItsLastByte) {
  const std::string frame = Frame(3, "-1", 0x30, "0123456789");
  for (size_t cut = 1; cut < frame.size(); ++cut) {
    EXPECT_TRUE(Feed(frame.substr(0, cut)).empty()) << cut;
    const MessageList got = Feed(frame.substr(cut));
    ASSERT_EQ(got.size(), 1u) << cut;
    EXPECT_EQ(DataOf(got[0]), "0123456789");
    EXPECT_EQ(buffer->Count(), 0u);
  }
  size_t returned = 0;
  for (size_t i = 0; i < frame.size(); ++i) {
    returned += Feed(frame.substr(i, 1)).size();
    EXPECT_EQ(returned, i + 1 == frame.size() ? 1u : 0u) << i;
  }
}

TEST_F(LocalServerReassemblyTest, MergedMessagesComeInStreamOrder) {
  const std::string first = Frame(1, "-1", 1, ""), second = Frame(2, "77", 0x80, "ab"), third = Frame(3, "78", 5, "xyz");
  MessageList got = Feed(first + second + third.substr(0, 40));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->id, 1);
  EXPECT_FALSE(got[0]->HasData());  // dataSize 0: the frame ends with the marker's ">"
  EXPECT_EQ(got[1]->id, 2);
  EXPECT_EQ(got[1]->devId, 77);
  EXPECT_EQ(DataOf(got[1]), "ab");
  EXPECT_EQ(buffer->Count(), 40u);
  got = Feed(third.substr(40));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->id, 3);
}

TEST_F(LocalServerReassemblyTest, DataIsConsumedByCountWhateverItHolds) {
  const std::string tricky = "\x00<data>\x00<LocalServerMessage>\n\t<dataSize>5</dataSize><data>\x00"s;
  const MessageList got = Feed(Frame(1, "-1", 0x30, tricky) + Frame(2, "-1", 0x30, "\x00"s));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(DataOf(got[0]), tricky);
  EXPECT_EQ(got[1]->id, 2);
  EXPECT_EQ(DataOf(got[1]), "\x00"s);
  EXPECT_EQ(buffer->Count(), 0u);
}

TEST_F(LocalServerReassemblyTest, StrayBytesBeforeAHeaderGoWithIt) {
  const MessageList got = Feed("LocalServerMessage\x00 junk"s + Frame(4, "-1", 1, "q"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->id, 4);
  EXPECT_EQ(buffer->Count(), 0u);
}

TEST_F(LocalServerReassemblyTest, SixtyFourBitControllerIdsSurvive) {
  const MessageList got = Feed(Frame(0, "1311768467294899696", 0x30, "") + Frame(0, "-9223372036854775808", 1, ""));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->devId, 0x1234567890ABCDF0LL);
  EXPECT_EQ(got[1]->devId, INT64_MIN);
}

TEST_F(LocalServerReassemblyTest, HeadersThatCannotFrameAMessageAreSkipped) {
  std::string noSize = Frame(9, "-1", 1, "");
  noSize.erase(noSize.find("\t<dataSize>"), std::string("\t<dataSize>0</dataSize>\n").size());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"negative", Frame(9, "-1", 1, "abc", "-1")},
      {"most negative", Frame(9, "-1", 1, "abc", "-2147483648")},
      {"negative, fits the marker", Frame(9, "-1", 1, "", "-6")},
      {"larger than the buffer", Frame(9, "-1", 1, "abc", "262144")},
      {"beyond 32 bits", Frame(9, "-1", 1, "abc", "99999999999")},
      {"largest", Frame(9, "-1", 1, "abc", "2147483647")},
      {"no dataSize", noSize},
      {"broken XML", "<LocalServerMessage>\n\t<id>1</i><dataSize>0</dataSize>\n<data>"},
      {"unknown type text", "<LocalServerMessage><id>1</id><devId>-1</devId><devProtocol>32</devProtocol>"
                                 "<programName>x</programName><type>Type_Unknown</type><msgType>1</msgType>"
                                 "<dataSize>2</dataSize></LocalServerMessage><data>zz"},
      {"header cut off by the next", Frame(9, "-1", 1, "").substr(0, 50)},
  };
  for (const auto& c : cases) {
    buffer = std::make_unique<ReassemblyBuffer>();
    const MessageList got = Feed(c.bytes + Frame(5, "-1", 3, "ok"));
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0]->id, 5) << c.what;
    EXPECT_EQ(DataOf(got[0]), "ok") << c.what;
    EXPECT_EQ(buffer->Count(), 0u) << c.what;
  }
}

TEST_F(LocalServerReassemblyTest, AnIncompleteHeaderWaitsForMoreBytes) {
  const std::string frame = Frame(1, "-1", 1, "");
  EXPECT_TRUE(Feed(frame.substr(0, frame.size() - 3)).empty());
  EXPECT_EQ(buffer->Count(), frame.size() - 3);
  EXPECT_EQ(Feed(frame.substr(frame.size() - 3)).size(), 1u);
}

TEST_F(LocalServerReassemblyTest, OverflowEmptiesTheBufferAndTheStreamResynchronises) {
  const std::string filler(ReassemblyBuffer::kCapacity - 10, 'z');
  EXPECT_TRUE(Feed(filler).empty());
  EXPECT_TRUE(Feed(std::string(10, 'z')).empty());
  EXPECT_EQ(buffer->Count(), ReassemblyBuffer::kCapacity);  // exactly full stays buffered
  EXPECT_TRUE(Feed("z").empty());
  EXPECT_EQ(buffer->Count(), 0u);  // one byte more empties it, that byte too

  // The next block begins inside a message: its tail is skipped.
  const std::string cut = Frame(1, "-1", 1, "tail-of-data");
  const MessageList got = Feed(cut.substr(cut.size() - 40) + Frame(2, "-1", 3, "next"));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->id, 2);
  EXPECT_EQ(buffer->Count(), 0u);
}

TEST_F(LocalServerReassemblyTest, LargestFrameThatFitsIsReassembled) {
  const std::string head = Frame(1, "-1", 6, "");
  const std::string data(ReassemblyBuffer::kCapacity - head.size() - 5, '\x00');
  const std::string frame = Frame(1, "-1", 6, data);
  ASSERT_EQ(frame.size(), ReassemblyBuffer::kCapacity);
  size_t returned = 0;
  for (size_t at = 0; at < frame.size(); at += 32768) returned += Feed(frame.substr(at, 32768)).size();
  EXPECT_EQ(returned, 1u);
}

}  // namespace
}  // namespace qv
