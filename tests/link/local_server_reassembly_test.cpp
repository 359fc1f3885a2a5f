#include <gtest/gtest.h>

#include <algorithm>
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
  const std::string first = Frame(1, "-1", 1, ""), second = Frame(2, "77", 0x80, "ab"),
                    third = Frame(3, "78", 5, "xyz");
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

// Stray bytes stay in the buffer, counted by the overflow rule, until the
// frame behind them is consumed.
TEST_F(LocalServerReassemblyTest, StrayBytesStayUntilTheirFrameIsConsumed) {
  const std::string stray = "\r\nnoise <data> LocalServerMessage\x00 ";
  const std::string frame = Frame(4, "-1", 1, "payload");
  for (const size_t cut : {size_t(5), frame.find("<data>") + 3, frame.size() - 2}) {
    buffer = std::make_unique<ReassemblyBuffer>();
    EXPECT_TRUE(Feed(stray + frame.substr(0, cut)).empty()) << cut;
    EXPECT_EQ(buffer->Count(), stray.size() + cut) << cut;
    const MessageList got = Feed(frame.substr(cut));
    ASSERT_EQ(got.size(), 1u) << cut;
    EXPECT_EQ(DataOf(got[0]), "payload");
    EXPECT_EQ(buffer->Count(), 0u);
  }
  // Stray text alone stays too.
  buffer = std::make_unique<ReassemblyBuffer>();
  EXPECT_TRUE(Feed(stray).empty());
  EXPECT_EQ(buffer->Count(), stray.size());
  // Stray bytes in front of a frame that fills the buffer go, so that the
  // frame comes out whole.
  const std::string head = Frame(1, "-1", 6, "");
  const std::string big = Frame(1, "-1", 6, std::string(ReassemblyBuffer::kCapacity - head.size() - 5, 'd'));
  ASSERT_EQ(big.size(), ReassemblyBuffer::kCapacity);
  buffer = std::make_unique<ReassemblyBuffer>();
  EXPECT_TRUE(Feed("x" + big.substr(0, 1000)).empty());
  for (size_t at = 1000; at + 32768 < big.size(); at += 32768) EXPECT_TRUE(Feed(big.substr(at, 32768)).empty());
  const MessageList got = Feed(big.substr(big.size() - (big.size() - 1000) % 32768));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0]->data.size(), big.size() - head.size() - 5);
  EXPECT_EQ(buffer->Count(), 0u);
}

TEST_F(LocalServerReassemblyTest, SixtyFourBitControllerIdsSurvive) {
  const MessageList got = Feed(Frame(0, "1311768467294899696", 0x30, "") + Frame(0, "-9223372036854775808", 1, ""));
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->devId, 0x1234567890ABCDF0LL);
  EXPECT_EQ(got[1]->devId, INT64_MIN);
}

// Headers whose dataSize is known are consumed with their data; a negative
// dataSize consumes the header alone. Neither gives a message.
TEST_F(LocalServerReassemblyTest, HeadersThatGiveNoMessageAreConsumedByTheirCount) {
  std::string noId = Frame(9, "-1", 1, "<LocalServerMessage>");
  noId.erase(noId.find("\t<id>"), std::string("\t<id>9</id>\n").size());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"negative, stray data behind", Frame(9, "-1", 1, "abc", "-1")},
      {"most negative", Frame(9, "-1", 1, "", "-2147483648")},
      {"negative, fits the marker", Frame(9, "-1", 1, "", "-6")},
      {"no id, data holding a header", noId},
      {"unknown type text",
       "<LocalServerMessage><id>1</id><devId>-1</devId><devProtocol>32</devProtocol>"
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

// A header without a readable dataSize cannot be framed: it and all behind
// it wait until the overflow rule drops them; the stream then starts again.
TEST_F(LocalServerReassemblyTest, HeaderWithoutDataSizeWaitsUntilTheOverflow) {
  std::string noSize = Frame(9, "-1", 1, "");
  noSize.erase(noSize.find("\t<dataSize>"), std::string("\t<dataSize>0</dataSize>\n").size());
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"no dataSize", noSize},
      {"broken XML", "<LocalServerMessage>\n\t<id>1</i><dataSize>0</dataSize>\n<data>"},
  };
  for (const auto& c : cases) {
    buffer = std::make_unique<ReassemblyBuffer>();
    const std::string bytes = "stray" + c.bytes + Frame(5, "-1", 3, "ok");
    EXPECT_TRUE(Feed(bytes).empty()) << c.what;
    EXPECT_EQ(buffer->Count(), bytes.size()) << c.what;
    EXPECT_TRUE(Feed(Frame(6, "-1", 3, "ok")).empty()) << c.what;
    EXPECT_TRUE(Feed(std::string(ReassemblyBuffer::kCapacity - buffer->Count(), 'z')).empty()) << c.what;
    EXPECT_EQ(buffer->Count(), ReassemblyBuffer::kCapacity) << c.what;
    EXPECT_TRUE(Feed(Frame(7, "-1", 3, "ok")).empty()) << c.what;
    EXPECT_EQ(buffer->Count(), 0u) << c.what;
    const MessageList got = Feed(Frame(8, "-1", 3, "ok"));
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0]->id, 8) << c.what;
  }
}

// A message larger than the buffer is consumed by its count: the bytes
// still to come are discarded as they arrive, whatever they hold.
TEST_F(LocalServerReassemblyTest, MessageLargerThanTheBufferIsDiscardedByItsCount) {
  const std::string inner = Frame(1, "-1", 3, "inner <data> LocalServerMessage");
  const struct {
    const char* what;
    int64_t dataSize;
    size_t block;
  } cases[] = {
      {"one byte too large", int64_t(ReassemblyBuffer::kCapacity), 32768},
      {"300000 in small blocks", 300000, 1000},
      {"300000 in one block after the header", 300000, 0},
  };
  for (const auto& c : cases) {
    buffer = std::make_unique<ReassemblyBuffer>();
    const std::string header = Frame(9, "-1", 6, "", std::to_string(c.dataSize));
    std::string data;
    while (data.size() + inner.size() <= size_t(c.dataSize)) data += inner;
    data.resize(size_t(c.dataSize), '\x00');
    const std::string stream = "stray" + header + data + Frame(5, "-1", 3, "after");
    MessageList got;
    const auto feed = [&](const std::string& part) {
      for (MessagePtr& m : Feed(part)) got.push_back(std::move(m));
    };
    if (c.block == 0) {
      feed(stream.substr(0, 5 + header.size()));
      EXPECT_EQ(buffer->Count(), 0u) << c.what;
      EXPECT_EQ(buffer->Discarding(), uint64_t(c.dataSize)) << c.what;
      feed(stream.substr(5 + header.size()));
    } else {
      for (size_t at = 0; at < stream.size(); at += c.block) feed(stream.substr(at, c.block));
    }
    ASSERT_EQ(got.size(), 1u) << c.what;
    EXPECT_EQ(got[0]->id, 5) << c.what;
    EXPECT_EQ(DataOf(got[0]), "after") << c.what;
    EXPECT_EQ(buffer->Count(), 0u) << c.what;
    EXPECT_EQ(buffer->Discarding(), 0u) << c.what;
  }
  // A count beyond 32 bits reads as the largest one and discards that much.
  buffer = std::make_unique<ReassemblyBuffer>();
  EXPECT_TRUE(Feed(Frame(9, "-1", 1, "abc", "99999999999") + Frame(5, "-1", 3, "ok")).empty());
  const size_t behind = 3 + Frame(5, "-1", 3, "ok").size();
  EXPECT_EQ(buffer->Discarding(), uint64_t(INT32_MAX) - behind);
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

// A frame that fits the buffer, of any size up to it, and the frames behind
// it come out whole at every block size from 1 to 32768, the block that
// crosses the limit cut anywhere; a frame one byte over the buffer is
// discarded by its count and the frames behind it come out. The stream is
// fed in one piece up to a few blocks before the limit.
TEST_F(LocalServerReassemblyTest, EveryBlockSizeAroundTheLimitKeepsTheFrames) {
  const size_t head = Frame(1, "-1", 6, "").size();
  const std::string behind = Frame(2, "-1", 3, "second") + Frame(3, "-1", 3, "third");
  const struct {
    size_t frameSize;  // the first frame, header and data
    bool fits;
  } cases[] = {{ReassemblyBuffer::kCapacity, true}, {235000, true}, {ReassemblyBuffer::kCapacity + 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frameSize);
    const std::string stream = Frame(1, "-1", 6, std::string(c.frameSize - head - 5, 'd')) + behind;
    ASSERT_EQ(stream.size(), c.frameSize + behind.size());
    const auto* bytes = reinterpret_cast<const uint8_t*>(stream.data());
    for (size_t block = 1; block <= 32768; ++block) {
      const size_t lead = std::min(c.frameSize, 2 * block + block * 5 / 8);  // the frame ends inside a block
      MessageList got = ReassembleStream(*buffer, bytes, c.frameSize - lead);
      for (size_t at = c.frameSize - lead; at < stream.size(); at += block) {
        for (MessagePtr& m : ReassembleStream(*buffer, bytes + at, std::min(block, stream.size() - at)))
          got.push_back(std::move(m));
      }
      ASSERT_EQ(got.size(), c.fits ? 3u : 2u) << block;
      if (c.fits) {
        ASSERT_EQ(got[0]->id, 1) << block;
        ASSERT_EQ(got[0]->data.size(), c.frameSize - head - 5) << block;
      }
      ASSERT_EQ(DataOf(got[got.size() - 2]), "second") << block;
      ASSERT_EQ(DataOf(got.back()), "third") << block;
      ASSERT_EQ(buffer->Count(), 0u) << block;
      ASSERT_EQ(buffer->Discarding(), 0u) << block;
    }
  }
}

}  // namespace
}  // namespace qv
