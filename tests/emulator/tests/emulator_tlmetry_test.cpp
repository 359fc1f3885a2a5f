// What a SetTlmetry word does to the emulated controller's outputs and
// pulse counters, in the GSM and the ST forms.
#include <gtest/gtest.h>

#include "emulator/tlmetry_word.h"

namespace qv::emu {
namespace {

constexpr uint32_t kOutputsOfGsm = 0x1F00;  // state word bits 8..12: OUT1..OUT5

TEST(EmulatorTlmetry, GsmOutputFieldsSwitchOrLeaveTheirOutputsAndResetsClearCounters) {
  const struct {
    uint32_t word;
    uint32_t outputsBefore;
    uint32_t outputsAfter;
    bool countersCleared[3];
  } cases[] = {
      {0x02A6, 0x0100, 0x0300, {false, false, false}},  // OUT2 on, the others left
      {0x02A8, 0x0300, 0x0200, {false, false, false}},  // OUT1 off
      {0x03FF, 0x0000, 0x0000, {false, false, false}},  // 3 leaves them too
      {0x0000, 0x1F00, 0x0000, {false, false, false}},  // all five off
      {0x22AA, 0x0100, 0x0100, {false, true, false}},   // IN2 counter reset only
      {0x72AA, 0x0000, 0x0000, {true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    HwState hw;
    hw.stateWord = c.outputsBefore | 0x00E0;  // bits outside the outputs stay
    hw.values24 = {11, 22, 33, 44};
    ApplyTlmetry(c.word, 5, hw);
    EXPECT_EQ(hw.stateWord & kOutputsOfGsm, c.outputsAfter);
    EXPECT_EQ(hw.stateWord & 0x00E0, 0x00E0u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(hw.values24[size_t(i)] == 0, c.countersCleared[i]) << i;
    EXPECT_EQ(hw.values24[3], 44u);
  }
}

TEST(EmulatorTlmetry, TheStFormCarriesEightOutputsAndEightResets) {
  HwState hw;
  hw.values24 = {1, 2, 3, 4, 5, 6, 7, 8};
  // OUT1 on, OUT6 on, OUT8 off, the rest left; IN1 and IN8 counters reset.
  uint32_t word = 0x00810000;
  const uint32_t fields[8] = {1, 2, 2, 2, 2, 1, 2, 0};
  for (int k = 0; k < 8; ++k) word |= fields[k] << (2 * k);
  hw.stateWord = 0x8000;
  ApplyTlmetry(word, 7, hw);
  EXPECT_EQ(hw.stateWord & 0xFF00, 0x2100u);
  EXPECT_EQ(hw.values24[0], 0u);
  EXPECT_EQ(hw.values24[7], 0u);
  EXPECT_EQ(hw.values24[3], 4u);
  EXPECT_EQ(OutputStateBit(7, 7), 15);
  EXPECT_EQ(OutputStateBit(5, 5), -1);
}

}  // namespace
}  // namespace qv::emu
