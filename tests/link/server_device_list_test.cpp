/*
 * Checks how status documents from the telematic server turn into the shared device list. Most
 * tests build a ServerStatus, hand it to MergeDeviceList and read the list back by id, index or
 * state. The merge result is checked as well: it is true when devices came or went and false when
 * just their states changed. Devices are shared pointers, so one that left the list lives on for
 * whoever still holds it, which the threaded test relies on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "link/server_device.h"
#include "link/server_merge.h"
#include "link/server_status.h"

namespace qv {
namespace {

DeviceListEntry Entry(uint64_t id, int32_t state, int32_t protocol = kDrovikProtocolBit) {
  DeviceListEntry e;
  e.id = id;
  e.protocol = protocol;
  e.state = state;
  return e;
}

// Goes through AddOrUpdate, so a test that needs the same id twice has to fill entries directly.
ServerStatus Status(std::vector<DeviceListEntry> entries) {
  ServerStatus s;
  for (const auto& e : entries) s.AddOrUpdate(e);
  return s;
}

// Collects the states under the list's lock, in list order, so they line up with GetDeviceIds.
std::vector<int32_t> States(ServerDeviceList& list) {
  return list.WithLock([](std::vector<ServerDevicePtr>& devices) {
    std::vector<int32_t> states;
    for (const auto& d : devices) states.push_back(d->GetState());
    return states;
  });
}

TEST(ServerDeviceListTest, FollowsStatusDocumentsThroughAddChangeAndRemove) {
  ServerDeviceList list;
  ServerStatus s = Status({Entry(12, 1)});
  EXPECT_TRUE(MergeDeviceList(list, &s));
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{12}));

  s = Status({Entry(12, 2), Entry(30, 3)});
  EXPECT_TRUE(MergeDeviceList(list, &s));  // 30 added
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{12, 30}));
  EXPECT_EQ(States(list), (std::vector<int32_t>{2, 3}));

  // The document names 30 first, yet known devices keep their places, so an index held by a caller
  // stays valid.
  s = Status({Entry(30, 1), Entry(12, 1)});
  EXPECT_FALSE(MergeDeviceList(list, &s));  // only states changed; the order stays
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{12, 30}));
  EXPECT_EQ(States(list), (std::vector<int32_t>{1, 1}));

  s = Status({Entry(30, 1)});
  EXPECT_TRUE(MergeDeviceList(list, &s));
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{30}));

  // A null status empties the list, and since a device was lost it reports a change.
  EXPECT_TRUE(MergeDeviceList(list, nullptr));
  EXPECT_TRUE(GetDeviceIds(list).empty());
}

TEST(ServerDeviceListTest, AcceptsStatesOneToThreeOnTheDrovikProtocolAlone) {
  // The protocol must be exactly 8: the last row has that bit set too, but 8 | 1 is 9 and is
  // refused.
  const struct {
    int32_t state;
    int32_t protocol;
    bool offered;
  } cases[] = {{0, 8, false}, {1, 8, true},   {2, 8, true},  {3, 8, true},
               {4, 8, false}, {-1, 8, false}, {1, 1, false}, {1, 8 | 1, false}};
  for (const auto& c : cases) {
    ServerDeviceList list;
    ServerStatus s;
    s.entries.push_back(Entry(5, c.state, c.protocol));
    EXPECT_EQ(MergeDeviceList(list, &s), c.offered) << c.state << " " << c.protocol;
    EXPECT_EQ(GetDeviceIds(list).size(), c.offered ? 1u : 0u) << c.state << " " << c.protocol;
  }
}

TEST(ServerDeviceListTest, LeavingStateOneToThreeRemovesTheDevice) {
  ServerDeviceList list;
  ServerStatus s = Status({Entry(7, 1), Entry(8, 1)});
  MergeDeviceList(list, &s);
  // The device is still in the document; state 4 alone is enough to drop it.
  s = Status({Entry(7, 4), Entry(8, 1)});
  EXPECT_TRUE(MergeDeviceList(list, &s));
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{8}));
}

TEST(ServerDeviceListTest, DuplicateEntriesMakeOneDevice) {
  ServerDeviceList list;
  ServerStatus s;
  // The second entry must find the device the first one has just added and update it, which leaves
  // one device in state 2.
  s.entries = {Entry(12, 1), Entry(12, 2)};  // bypassing AddOrUpdate
  EXPECT_TRUE(MergeDeviceList(list, &s));
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{12}));
  EXPECT_EQ(States(list), (std::vector<int32_t>{2}));
}

TEST(ServerDeviceListTest, IdsBeyondThirtyTwoBitsStayDistinct) {
  ServerDeviceList list;
  // 4294967308, whose low 32 bits are 12. Cut to 32 bits, it would be taken for the other device.
  const uint64_t high = (uint64_t{1} << 32) + 12;
  ServerStatus s = Status({Entry(12, 1), Entry(high, 2)});
  EXPECT_TRUE(MergeDeviceList(list, &s));
  EXPECT_EQ(GetDeviceIds(list), (std::vector<int64_t>{12, int64_t(high)}));
  EXPECT_FALSE(MergeDeviceList(list, &s));  // the high one matches itself
  EXPECT_EQ(FindServerDevice(list, int64_t(high)).index, 1);
  EXPECT_EQ(FindServerDevice(list, int64_t(high)).device->GetState(), 2);
  EXPECT_EQ(FindServerDevice(list, 12).device->GetState(), 1);
}

TEST(ServerDeviceListTest, FindAndIndexLookups) {
  ServerDeviceList list;
  ServerStatus s = Status({Entry(3, 1), Entry(4, 1)});
  MergeDeviceList(list, &s);
  EXPECT_EQ(FindServerDevice(list, 4).index, 1);
  EXPECT_FALSE(FindServerDevice(list, 5));
  EXPECT_EQ(FindServerDevice(list, 5).index, -1);
  EXPECT_EQ(ServerDeviceAt(list, 0).device->id, 3);
  EXPECT_FALSE(ServerDeviceAt(list, 2));
  // Both a negative index and one at or past the end give an empty result.
  EXPECT_FALSE(ServerDeviceAt(list, -1));
}

TEST(ServerDeviceListTest, ARemovedDeviceStaysValidWhileAnotherThreadHoldsIt) {
  ServerDeviceList list;
  ServerStatus s = Status({Entry(12, 1)});
  MergeDeviceList(list, &s);
  ServerDevicePtr held = FindServerDevice(list, 12).device;
  // Observes the device without keeping it alive, so its end can be seen.
  std::weak_ptr<ServerDevice> watch = held;

  std::atomic<bool> stop{false};
  std::thread user([&] {
    std::vector<uint8_t> answer(kServerAnswerSize, 0x5A);
    QVDRV_Device_t record;
    // The body runs at least once even if stop is set before the thread gets going; otherwise the
    // model check below could fail.
    do {
      held->TakeAnswer(answer.data(), answer.size());
      held->CopyRecord(record);
    } while (!stop);
  });
  ServerStatus empty;
  // Each round drops device 12 and adds it again, while the thread keeps using the one it was
  // given.
  for (int i = 0; i < 200; ++i) {
    MergeDeviceList(list, &empty);
    MergeDeviceList(list, &s);
  }
  MergeDeviceList(list, nullptr);
  stop = true;
  // The thread uses held by reference, so it must have ended before held is reset.
  user.join();
  EXPECT_FALSE(watch.expired());
  EXPECT_EQ(held->GetModel(), 0x5A);
  held.reset();
  // With held gone nothing else owns the device, so the list kept no reference after the removal.
  EXPECT_TRUE(watch.expired());
}

TEST(ServerDeviceListTest, ANewDeviceIsZeroFilled) {
  ServerDevice device(-5, 2);
  EXPECT_EQ(device.id, -5);
  EXPECT_EQ(device.GetState(), 2);
  EXPECT_EQ(device.GetModel(), 0);
  EXPECT_EQ(device.GetProgress(), 0);
  QVDRV_Device_t record;
  // The 0xFF fill shows that CopyRecord overwrites the whole record, not just the fields that were
  // set.
  std::memset(&record, 0xFF, sizeof record);
  device.CopyRecord(record);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  EXPECT_TRUE(std::all_of(bytes, bytes + sizeof record, [](uint8_t b) { return b == 0; }));
}

}  // namespace
}  // namespace qv
