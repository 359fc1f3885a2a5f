/*
 * Checks the arithmetic of the report ring: its capacity is derived from the device type and the
 * hardware info, and distances, advances and pointer corrections wrap by that capacity. The tests
 * set the hardware fields through the fixture and pass the device to each call. A capacity of zero
 * means no ring, and positions then pass through unwrapped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/report_ring.h"

namespace qv {
namespace {

struct RingFixture : ::testing::Test {
  std::unique_ptr<QVDRV_Device_t> device = std::make_unique<QVDRV_Device_t>();
  // Must stay declared after device, because members are initialised in declaration order and this
  // reference binds into it.
  QVDRV_HwInfo_t& hw = device->HwInfo;
};

TEST_F(RingFixture, CapacityPerModelAndFirmware) {
  // Several rows sit on both sides of a firmware threshold: type 5 gives 41340 at version 103 and
  // 171058 at 104.
  struct Case {
    uint8_t devType;
    uint32_t fw;
    uint8_t flash;
    int32_t sector, update;
    uint16_t factor;
    uint8_t variant10;
    uint32_t capacity;
  } cases[] = {
      {0, 999, 0, 0, 0, 0, 0, 29124},
      {3, 102, 0, 0, 0, 0, 0, 61504},
      {3, 103, 0, 0, 0, 0, 0, 57226},
      {3, 111, 0, 0, 0, 0, 0, 55380},
      {4, 104, 0, 0, 0, 0, 0, 57226},
      {4, 105, 0, 0, 0, 0, 0, 55380},
      {4, 114, 0, 0, 0, 0, 0, 53100},
      {4, 115, 0, 0, 0, 0, 0, 45720},
      {4, 202, 0, 0, 0, 0, 0, 41340},
      {6, 100, 1, 0, 0, 0, 0, 126976},
      {6, 100, 2, 0, 0, 0, 0, 30720},
      {7, 100, 0, 0, 0, 0, 0, 30720},
      {5, 103, 1, 0, 0, 0, 0, 41340},
      {5, 104, 1, 0, 0, 0, 0, 171058},
      {5, 207, 0, 0, 0, 0, 0, 41340},
      {5, 210, 1, 65536, 524288, 0, 0, 143592},
      {5, 208, 0, 65536, 262144, 0, 0, 41340},
      {1, 209, 0, 65536, 262144, 0, 0, 41340},
      {5, 301, 1, 65536, 0, 200, 1, 579u * 200u},  // code 10
      // no ring: capacity 0 instead of a division by zero
      {5, 210, 1, 0, 0, 0, 0, 0},
      {5, 301, 1, 100, 0, 200, 1, 0},
      {5, 301, 1, 65536, 0, 0, 1, 0},
      {5, 210, 0, 65536, 8388608, 0, 0, 0},
  };
  // The cases share one device, so each sets all six fields and nothing carries over.
  for (const Case& c : cases) {
    hw.FwVersion = c.fw;
    hw.FlashCode = c.flash;
    hw.SectorSize = c.sector;
    hw.UpdateSize = c.update;
    hw.RingFactor = c.factor;
    hw.Variant10 = c.variant10;
    EXPECT_EQ(RingCapacity(c.devType, *device), c.capacity) << int(c.devType) << "/" << c.fw;
    EXPECT_EQ(PointsCapacity(c.devType, *device), c.capacity);
  }
}

TEST_F(RingFixture, DistanceAndAdvanceWrapOnce) {
  // From 100 to 40 is -60, and adding the capacity 29124 gives 29064.
  EXPECT_EQ(PointsDistance(100, 40, 0, *device), 29064);
  EXPECT_EQ(PointsDistance(40, 100, 0, *device), 60);
  EXPECT_EQ(AdvancePtr(29100, 50, 0, *device), 26u);
  EXPECT_EQ(AdvancePtr(100, 50, 0, *device), 150u);
}

TEST_F(RingFixture, CorrectPointerLogsOnlyAChange) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(CORRECT_PTR(-5, 0, *device), 29119);
  // Takes two capacities off: 70000 - 2 * 29124 = 11752.
  EXPECT_EQ(CORRECT_PTR(70000, 0, *device), 11752);
  EXPECT_EQ(CORRECT_PTR(100, 0, *device), 100);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            " CORRECT_PTR: -5 -> 29119 (max = 29124)\n CORRECT_PTR: 70000 -> 11752 (max = 29124)\n");
}

TEST_F(RingFixture, ZeroCapacityLeavesPositionsUnchanged) {
  // Type 5 at version 210 with a zero sector size has no ring.
  hw.FwVersion = 210;
  hw.SectorSize = 0;
  EXPECT_EQ(CORRECT_PTR(-5, 5, *device), -5);
  EXPECT_EQ(AdvancePtr(10, 5, 5, *device), 15u);
  EXPECT_EQ(PointsDistance(10, 5, 5, *device), -5);
}

}  // namespace
}  // namespace qv
