// The emulator's own report ring, page form choice and update store.
#include <gtest/gtest.h>

#include <cstring>

#include "emulator/controller_answers.h"
#include "emulator/point_ring.h"

namespace qv::emu {
namespace {

// The speed serves as a label that tells the points apart after they went through the ring.
EmuPoint Numbered(uint8_t n) {
  EmuPoint p;
  p.speed = n;
  return p;
}

TEST(EmulatorRing, AFullRingLosesItsOldestPoint) {
  PointRing ring(4);
  // The fourth point brings the write position back to 0 and pushes the read position to 1; the
  // fifth makes them 1 and 2. Points 2, 3 and 4 remain, in slots 2, 3 and 0.
  for (uint8_t i = 0; i < 5; ++i) ring.Record(Numbered(i));
  EXPECT_EQ(ring.Write(), 1u);
  EXPECT_EQ(ring.Read(), 2u);
  EXPECT_EQ(ring.Unread(), 3u);
  const std::vector<EmuPoint> points = ring.Take(ring.Read(), 10);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].speed, 2);
  EXPECT_EQ(points[2].speed, 4);
  EXPECT_EQ(ring.Take(3, 1).size(), 1u);
}

TEST(EmulatorRing, AcknowledgeAndRestart) {
  PointRing ring(100);
  for (uint8_t i = 0; i < 10; ++i) ring.Record(Numbered(i));
  ring.Acknowledge(7);
  EXPECT_EQ(ring.Unread(), 3u);
  ring.Acknowledge(100);  // outside the ring: ignored
  EXPECT_EQ(ring.Read(), 7u);
  ring.Restart(98);
  EXPECT_EQ(ring.Unread(), 0u);
  // Position 0 is not the write position, but its slot was emptied, so Take stops at once.
  EXPECT_TRUE(ring.Take(0, 5).empty());
  // These go to slots 98, 99, 0 and 1, across the end of the ring.
  for (uint8_t i = 0; i < 4; ++i) ring.Record(Numbered(i));
  EXPECT_EQ(ring.Write(), 2u);
  EXPECT_EQ(ring.Take(98, 10).size(), 4u);
}

TEST(EmulatorRing, PageFormsOfTheModels) {
  // One config is changed step by step, so each case keeps the firmware set before it.
  EmulatorConfig c;
  c.devType = 0;
  EXPECT_TRUE(PageFormFor(c).v0);
  c.devType = 3;
  c.fw = 102;
  EXPECT_FALSE(PageFormFor(c).counters23);
  c.fw = 110;
  EXPECT_EQ(PageFormFor(c).cardWidth, 16u);
  c.devType = 5;
  c.fw = 103;
  EXPECT_EQ(PageFormFor(c).cardWidth, 5u);
  EXPECT_FALSE(PageFormFor(c).header32);
  c.fw = 104;
  EXPECT_TRUE(PageFormFor(c).rawAllowed);
  // The firmware is still 104, which shows that type 6 is decided before the firmware rule that
  // would allow raw packets.
  c.devType = 6;
  EXPECT_TRUE(PageFormFor(c).header32);
  EXPECT_FALSE(PageFormFor(c).rawAllowed);
}

TEST(EmulatorRing, EmptyPageIsOneBlockHeader) {
  PageForm form;
  form.header32 = true;
  // Starts at a wrong value to show that the call sets it.
  size_t taken = 9;
  const Bytes page = EncodePointsPage(form, 0, 5, 0, {}, PointCoding::Raw, 1000, taken);
  EXPECT_EQ(taken, 0u);
  // The last 6 are a count byte, two CRC bytes and three flag bytes.
  EXPECT_EQ(page.size(), 4u + 4u + 4u + 6u);
}

TEST(EmulatorRing, UpdateStoreHoldsTheBlocksSent) {
  UpdateStore store;
  // One leading byte, then two blocks of 128 bytes: the header and one body block.
  uint8_t item[1 + 2 * 128] = {0x81};
  item[1] = 1;  // one body block
  EXPECT_EQ(UpdateStore::ItemSize(item, sizeof item), sizeof item);
  EXPECT_EQ(UpdateStore::ItemSize(item, sizeof item - 1), 0u);
  store.Put(item);
  EXPECT_EQ(store.BlocksHeld(), 2u);
  item[0] = 0x00;
  store.Put(item);  // one more, not the first of an update
  EXPECT_EQ(store.BlocksHeld(), 3u);
  const Bytes context = store.Context();
  ASSERT_EQ(context.size(), 36u);
  EXPECT_EQ(context[1], 3);
  EXPECT_EQ(context[3], 1);  // the header's block count
}

}  // namespace
}  // namespace qv::emu
