/*
 * Checks the tables that tie command codes, mask bits and names together, and the functions that
 * take answers out of the answer buffer. A mask goes in, NextCmdCode picks the code to send first,
 * and CmdBit leads back to its bit; AwaitedAnswers narrows a sent mask to the bits that an answer
 * can confirm. The buffer holds packets end to end, each a two-byte length word, high byte first,
 * and its data, while Held counts all bytes in use. Taking an item or a packet moves the rest
 * forward, so the first packet stays at offset 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/answer_buffer.h"
#include "engine/answered_commands.h"
#include "engine/commands.h"
#include "engine/context.h"

namespace qv {
namespace {

// The order follows neither the codes nor the bits: a full mask gives 22, and 0x30 gives 2 before
// 3. 255 (kNoCommand) is the result for an empty mask, for bits without a code and for 0x100000,
// which has code 7 but is never picked.
TEST(CommandTable, NextCmdCodeFollowsThePriorityOrder) {
  struct Case {
    uint32_t mask;
    uint8_t code;
  } cases[] = {
      {0, 255},
      {0x100000, 255},
      {0x40000000, 255},
      {0x80000000, 255},
      {0xFFFFFFFF, 22},
      {0x00400000, 25},
      {0x30, 2},
      {0x20, 3},
      {0x0C, 0},
      {0x80, 4},
      {0x40, 6},
      {0x200, 8},
      {0x800000, 26},
      {0x4000000, 29},
      {0x40000, 9},
      {0x8000000, 16},
      {0x80000, 17},
      {0x200000, 24},
      {0x2, 13},
      // SetIp outranks SetUpdBlk, which outranks GetTechPrm and PlayTstMly
      {0x800000 | 0x40000, 26},
      {0x40000 | 0x8000000, 9},
      {0x30000000 | 0x80000, 20},
  };
  for (const Case& c : cases) EXPECT_EQ(NextCmdCode(c.mask), c.code) << std::hex << c.mask;
}

TEST(CommandTable, EveryCodeHasItsBitAndName) {
  // Indexed by code. Bit 0x200 stands twice, for codes 8 and 30, so a bit does not always lead to
  // one code; NextCmdCode gives 8 for it.
  const uint32_t bits[kCommandCount] = {
      0x4,   0x8,     0x10,     0x20,     0x80,     0x100,     0x40,      0x100000,  0x200,   0x40000,    0x400,
      0x800, 0x1000,  0x2,      0x2000,   0x4000,   0x8000000, 0x80000,   0x8000,    0x10000, 0x10000000, 0x20000000,
      0x1,   0x20000, 0x200000, 0x400000, 0x800000, 0x1000000, 0x2000000, 0x4000000, 0x200,
  };
  for (int code = 0; code < kCommandCount; ++code) {
    EXPECT_EQ(CmdBit(uint8_t(code)), bits[code]) << code;
    EXPECT_EQ(std::strlen(CommandName(uint8_t(code))), 10u) << code;
  }
  EXPECT_EQ(CmdBit(31), 0u);
  EXPECT_EQ(CmdBit(255), 0u);
  EXPECT_STREQ(CommandName(4), "GetHwInfo ");
  EXPECT_STREQ(CommandName(30), "GetPts_1_7");
  EXPECT_STREQ(CommandName(31), "???");
}

// The answer table: AckPoints, SmsTxtRpt and Null end the walk without a
// bit, AnsSmsRpt is never sent; a GetTechPrm kind that the builder drops
// for the model is not waited for.
TEST(CommandTable, AwaitedAnswersLeaveOutWhatGetsNoAnswerItem) {
  const struct {
    uint32_t placed;
    uint8_t techKind;
    uint8_t devType;
    uint32_t fw;
    uint32_t awaited;
  } cases[] = {
      {0x80B0, 0, 7, 100, 0x80B0},
      {0x2 | 0x200000 | 0x4000000 | 0x100000, 0, 5, 104, 0},
      {0x30 | 0x2, 0, 5, 104, 0x30},
      {0x8000000 | 0x80, 0x90, 5, 210, 0x80},  // kind 0x90 only from firmware 211
      {0x8000000 | 0x80, 0x90, 5, 211, 0x8000080},
      {0x8000000, 0xA0, 5, 212, 0},          // kind 0xA0 only from 213
      {0x8000000, 0x70, 3, 100, 0x8000000},  // older models send kind 0 instead
  };
  for (const auto& c : cases) {
    QVDRV_CmdParams_t params{};
    params.TechPrmReq = c.techKind;
    QVDRV_HwInfo_t hw{};
    hw.FwVersion = c.fw;
    EXPECT_EQ(AwaitedAnswers(c.placed, params, c.devType, hw), c.awaited) << std::hex << c.placed << " " << c.fw;
    EXPECT_EQ(params.TechPrmReq, c.techKind);  // the caller's record is left as it was
  }
}

TEST(CommandTable, EveryPickedCodeMapsBackToItsBit) {
  for (int bit = 0; bit < 32; ++bit) {
    // Bits that no command is picked for are skipped; the others must survive the way from bit to
    // code and back, which keeps the two tables in step.
    const uint8_t code = NextCmdCode(1u << bit);
    if (code != kNoCommand) {
      EXPECT_EQ(CmdBit(code), 1u << bit) << bit;
    }
  }
}

// An answer buffer holding the given packets.
struct AnswerFixture : ::testing::Test {
  QVDRV_AnswerBuf_t answer{};
  // The length word is given apart from the data, so a test can announce more bytes than it stores
  // or set the high bits. Held grows by the bytes really stored.
  void Add(std::initializer_list<uint8_t> data, uint16_t lengthWord) {
    uint8_t* p = answer.Packets + answer.Held;
    p[0] = uint8_t(lengthWord >> 8);
    p[1] = uint8_t(lengthWord);
    size_t i = 2;
    for (uint8_t b : data) p[i++] = b;
    answer.Held = uint16_t(answer.Held + i);
  }
};

TEST_F(AnswerFixture, ConsumeTakesFromTheFirstPacket) {
  Add({0x04, 0x10, 0x20, 0xFF}, 4);
  Add({0xAA}, 1);
  // 0 is returned for a refused item as well as for one that empties the packet; only Held tells
  // them apart, 9 unchanged here against 8 down to 5 below.
  EXPECT_EQ(ConsumeAnswerItem(5, answer), 0);  // more than the packet holds
  EXPECT_EQ(answer.Held, 9);
  EXPECT_EQ(ConsumeAnswerItem(1, answer), 3);
  EXPECT_EQ(answer.Held, 8);
  const uint8_t expect[] = {0x00, 0x03, 0x10, 0x20, 0xFF, 0x00, 0x01, 0xAA, 0x00};
  EXPECT_EQ(std::memcmp(answer.Packets, expect, sizeof expect), 0);
  EXPECT_EQ(ConsumeAnswerItem(3, answer), 0);  // exactly the packet: empty packet left
  EXPECT_EQ(answer.Held, 5);
  DropAnswerPacket(answer);
  EXPECT_EQ(answer.Held, 3);
  EXPECT_EQ(answer.Packets[2], 0xAA);
  EXPECT_EQ(answer.Packets[3], 0);
}

TEST_F(AnswerFixture, DropRemovesWholePacketsAndNeverWalksPastTheHeldBytes) {
  Add({1, 2, 3}, 3);
  Add({4}, 1);
  DropAnswerPacket(answer);
  EXPECT_EQ(answer.Held, 3);
  EXPECT_EQ(answer.Packets[2], 4);
  EXPECT_EQ(answer.Packets[3], 0);  // freed tail zero-filled

  QVDRV_AnswerBuf_t big{};
  big.Packets[0] = 0x07;  // length 2000
  big.Packets[1] = 0xD0;
  big.Held = 2002;
  answer = big;
  DropAnswerPacket(answer);
  EXPECT_EQ(answer.Held, 0);

  answer = {};
  // The announced length must be limited by Held, or the move would reach bytes that were never
  // stored.
  Add({1, 2}, 0x0800);  // announces 2048 bytes, holds 2
  DropAnswerPacket(answer);
  EXPECT_EQ(answer.Held, 0);
}

TEST_F(AnswerFixture, HighBitsOfTheLengthWordAreNotCounted) {
  Add({9, 8, 7}, 0xF003);
  // The length is the low 12 bits. Taking an item rewrites only those, so 0xF003 becomes 0xF002.
  EXPECT_EQ(FirstPacketLength(answer), 3);
  EXPECT_EQ(ConsumeAnswerItem(1, answer), 2);
  EXPECT_EQ(answer.Packets[0], 0xF0);
  EXPECT_EQ(answer.Packets[1], 0x02);
}

}  // namespace
}  // namespace qv
