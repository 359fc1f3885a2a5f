/*
 * Tests the locked queue that holds messages and other pointer elements. Messages are pushed with
 * a tag, and the takes and purges are judged by which tags come back or stay, and in what order. A
 * counting element type shows when removed elements are freed, and a threaded test has producers
 * and consumers share one queue.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "link/local_server_message.h"
#include "link/locked_vector.h"

namespace qv {
namespace {

MessagePtr Message(int32_t id, int64_t devId, int32_t protocol, int32_t type, int32_t msgType, int32_t tag = 0) {
  auto m = std::make_unique<LocalServerMessage>(id, devId, protocol, type, msgType);
  m->dataSize = tag;  // marks which one came back
  return m;
}

TEST(LockedVectorTest, TakeMatchingNeedsAllFiveKeysAndKeepsQueueOrder) {
  CLockedVector<MessagePtr> queue;
  queue.Push(Message(1, 10, 8, Type_Error, 0x30, 1));
  queue.Push(Message(1, 10, 8, Type_Answer, 0x30, 2));
  queue.Push(Message(1, 10, 8, Type_Answer, 0x30, 3));
  // This is 4294967306, whose low 32 bits are 10, so a comparison cut to 32 bits would wrongly
  // match.
  const int64_t highBitsOnly = 10 + (int64_t(1) << 32);
  const struct {
    int32_t id;
    int64_t devId;
    int32_t protocol, type, msgType;
  } misses[] = {
      {2, 10, 8, Type_Answer, 0x30},  {1, highBitsOnly, 8, Type_Answer, 0x30}, {1, 10, 32, Type_Answer, 0x30},
      {1, 10, 8, Type_Message, 0x30}, {1, 10, 8, Type_Answer, 0x31},
  };
  // Each row differs from the queued answers in one key. The failed takes must also leave the
  // queue as it was, since the takes below still find all three messages.
  for (const auto& k : misses) EXPECT_EQ(queue.TakeMatching(k.id, k.devId, k.protocol, k.type, k.msgType), nullptr);

  MessagePtr first = queue.TakeMatching(1, 10, 8, Type_Answer, 0x30);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->dataSize, 2);  // the error answer with the same keys is not an answer
  EXPECT_EQ(queue.TakeMatching(1, 10, 8, Type_Answer, 0x30)->dataSize, 3);
  EXPECT_EQ(queue.TakeMatching(1, 10, 8, Type_Error, 0x30)->dataSize, 1);
  EXPECT_EQ(queue.GetSize(), 0);
}

TEST(LockedVectorTest, TakeFirstOfTypeAndPurgeDevice) {
  CLockedVector<MessagePtr> queue;
  queue.Push(Message(5, 1, 32, Type_Message, 0, 1));
  queue.Push(Message(4, 1, 32, Type_Quary, 0, 2));
  queue.Push(Message(5, 1, 8, Type_Quary, 0x30, 3));
  queue.Push(Message(5, 1, 32, Type_Quary, 3, 4));
  // Tag 1 has the wrong type and tag 2 the wrong id; tags 3 and 4 both fit, and the earlier one
  // wins.
  EXPECT_EQ(queue.TakeFirstOfType(5, Type_Quary)->dataSize, 3);
  EXPECT_EQ(queue.TakeFirstOfType(5, Type_Answer), nullptr);

  const int64_t big = int64_t(1) << 40;
  queue.Push(Message(5, big, 8, Type_Answer, 0x30, 5));
  queue.Push(Message(5, big + 1, 8, Type_Answer, 0x30, 6));
  queue.Push(Message(6, big, 8, Type_Answer, 0x30, 7));
  // Only tag 5 has both keys: tag 6 differs in the lowest bit of devId, tag 7 in id.
  queue.PurgeDevice(5, big);
  std::vector<int> left;
  queue.WithLock([&](std::vector<MessagePtr>& items) {
    for (const auto& m : items) left.push_back(m->dataSize);
  });
  EXPECT_EQ(left, (std::vector<int>{1, 2, 4, 6, 7}));
  // Removes tags 1 and 4, although their types differ, and leaves 2, 6 and 7.
  queue.PurgeDevice(5, 1);
  EXPECT_EQ(queue.GetSize(), 3);
}

struct Counted {
  static inline std::atomic<int> alive{0};
  int value;
  explicit Counted(int v) : value(v) { ++alive; }
  ~Counted() { --alive; }
};

TEST(LockedVectorTest, RemovingFreesUnlessHandedOverAndSharedElementsOutliveTheVector) {
  {
    CLockedVector<std::unique_ptr<Counted>> items;
    for (int i = 0; i < 5; ++i) items.Push(std::make_unique<Counted>(i));
    EXPECT_EQ(items.RemoveIf([](const Counted& c) { return c.value % 2 == 0; }), 3);
    EXPECT_EQ(Counted::alive, 2);
    // The element moves from the vector to taken, so both counted objects stay alive: value 1
    // inside, value 3 outside.
    std::unique_ptr<Counted> taken = items.TakeFirstIf([](const Counted& c) { return c.value == 3; });
    EXPECT_EQ(items.GetSize(), 1);
    EXPECT_EQ(Counted::alive, 2);
    items.Clear();
    EXPECT_EQ(Counted::alive, 1);
    items.Push(std::make_unique<Counted>(9));
  }
  EXPECT_EQ(Counted::alive, 0);  // destroying the vector frees the rest

  std::shared_ptr<Counted> inUse;
  {
    CLockedVector<std::shared_ptr<Counted>> list;
    list.Push(std::make_shared<Counted>(1));
    // The lambda returns by value, so the shared pointer is copied inside WithLock and keeps the
    // element alive past Clear.
    inUse = list.WithLock([](std::vector<std::shared_ptr<Counted>>& v) { return v.front(); });
    list.Clear();
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(inUse->value, 1);
  inUse.reset();
  EXPECT_EQ(Counted::alive, 0);
}

TEST(LockedVectorTest, ConcurrentPushAndTakeLoseNothing) {
  CLockedVector<MessagePtr> queue;
  constexpr int kPerThread = 2000;
  std::atomic<int> taken{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) queue.Push(Message(t, i, 8, Type_Answer, 1));
    });
    threads.emplace_back([&, t] {
      // The index moves on only after a successful take, so a lost message would show as an
      // endless loop here rather than as a wrong count.
      for (int i = 0; i < kPerThread;) {
        if (queue.TakeMatching(t, i, 8, Type_Answer, 1)) {
          ++taken;
          ++i;
        } else {
          std::this_thread::yield();
        }
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(taken, 4 * kPerThread);
  EXPECT_EQ(queue.GetSize(), 0);
}

}  // namespace
}  // namespace qv
