/*
 * Exercises CCheckedVector through its public calls: elements keep insertion order, removal closes
 * the gap, and an index outside 0 to GetCount() - 1 throws CExceptionWrongIndex and leaves the
 * contents alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/checked_vector.h"

namespace qv {
namespace {

TEST(AppCheckedVector, KeepsValuesInOrderAndCopiesOut) {
  CCheckedVector<std::string> v;
  EXPECT_EQ(v.GetCount(), 0);
  v.Add("a");
  v.Add("b");
  v.Add("c");
  std::string copy = v.GetAt(1);
  copy += "!";
  EXPECT_EQ(v.GetAt(1), "b");
  EXPECT_EQ(v.ElementAt(2), "c");
  v.SetAt(1, "B");
  // "B" moves from index 1 to 0 and "c" from 2 to 1.
  v.RemoveAt(0);
  ASSERT_EQ(v.GetCount(), 2);
  EXPECT_EQ(v.GetAt(0), "B");
  EXPECT_EQ(v.GetAt(1), "c");
  v.RemoveAll();
  EXPECT_EQ(v.GetCount(), 0);
}

TEST(AppCheckedVector, EveryBadIndexThrowsWrongIndexAndChangesNothing) {
  CCheckedVector<int> v;
  v.Add(7);
  // With one element, 1 is already past the end. The lowest int is written as a subtraction
  // because 2147483648 does not fit an int.
  for (int index : {-1, 1, 2, -2147483647 - 1}) {
    EXPECT_THROW(v.GetAt(index), CExceptionWrongIndex) << index;
    EXPECT_THROW(v.ElementAt(index), CExceptionWrongIndex) << index;
    EXPECT_THROW(v.SetAt(index, 9), CExceptionWrongIndex) << index;
    EXPECT_THROW(v.RemoveAt(index), CExceptionWrongIndex) << index;
  }
  ASSERT_EQ(v.GetCount(), 1);
  EXPECT_EQ(v.GetAt(0), 7);
  CCheckedVector<int> empty;
  EXPECT_THROW(empty.GetAt(0), CExceptionWrongIndex);
  empty.Reserve(4);  // room only: still nothing to read
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_THROW(empty.ElementAt(0), CExceptionWrongIndex);
}

}  // namespace
}  // namespace qv
