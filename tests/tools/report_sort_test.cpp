// The place of each point read in a list kept in the current order: the same
// as a scan from the start, also when the order changes during a reading or
// an appended point breaks it.
#include <gtest/gtest.h>

#include <vector>

#include "scanned_insertion.h"
#include "tools/report_sort.h"

namespace qv::test {
namespace {

QVDRV_Point_t PointOf(int second, uint8_t speed, int32_t code) {
  QVDRV_Point_t p{};
  p.Time = {2024, 3, 5, 7, 8, static_cast<uint8_t>(second), 0};
  p.Speed = speed;
  p.EventCode = code;
  p.Counter1 = static_cast<uint32_t>(second);  // tells the points apart
  return p;
}

std::vector<uint32_t> Order(const std::vector<QVDRV_Point_t>& points) {
  std::vector<uint32_t> out;
  for (const auto& p : points) out.push_back(p.Counter1);
  return out;
}

TEST(SortedPlacement, FindsThePlaceAScanFinds) {
  // Times mostly rising, one out of turn; speeds and codes with ties.
  const std::vector<QVDRV_Point_t> read = {
      PointOf(1, 5, 7),  PointOf(2, 3, 10), PointOf(4, 5, 7), PointOf(3, 7, 1),  PointOf(5, 3, 10),
      PointOf(6, 9, 28), PointOf(7, 5, 7),  PointOf(9, 1, 0), PointOf(8, 5, 19), PointOf(10, 3, 28),
  };
  struct Order_ {
    int column;
    bool descending;
  };
  const struct {
    const char* name;
    Order_ first, second;  // the order of the first five points, then of the rest
  } cases[] = {
      {"speed ascending", {6, false}, {6, false}},
      {"speed descending", {6, true}, {6, true}},
      {"time descending", {0, true}, {0, true}},
      {"time ascending appends", {0, false}, {0, false}},
      {"event names", {1, false}, {1, false}},
      {"column 19 appends", {19, true}, {19, true}},
      {"speed flipped during the reading", {6, false}, {6, true}},
      {"time ascending, then descending", {0, false}, {0, true}},
      {"time descending, then by speed", {0, true}, {6, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SortedPlacement placement;
    std::vector<QVDRV_Point_t> list, expected;
    for (size_t i = 0; i < read.size(); ++i) {
      const Order_ o = i < 5 ? c.first : c.second;
      const size_t at = placement.Place(list, read[i], o.column, o.descending, ReportLayout::kOldest);
      ASSERT_LE(at, list.size());
      list.insert(list.begin() + static_cast<ptrdiff_t>(at), read[i]);
      ScanIn(expected, read[i], o.column, o.descending);
      ASSERT_EQ(Order(list), Order(expected)) << i;
    }
  }
}

TEST(SortedPlacement, ASortedListIsSearchedInItsNewOrder) {
  std::vector<QVDRV_Point_t> list = {PointOf(1, 5, 7), PointOf(2, 3, 10), PointOf(3, 7, 1), PointOf(4, 3, 2)};
  std::vector<int64_t> spans(list.size(), 0);
  SortReport(list, spans, 6, true, ReportLayout::kOldest);
  SortedPlacement placement;
  placement.SortedBy(6, true);
  std::vector<QVDRV_Point_t> expected = list;
  for (const QVDRV_Point_t& p : {PointOf(5, 3, 0), PointOf(6, 8, 0), PointOf(7, 0, 0), PointOf(8, 7, 0)}) {
    list.insert(list.begin() + static_cast<ptrdiff_t>(placement.Place(list, p, 6, true, ReportLayout::kOldest)), p);
    ScanIn(expected, p, 6, true);
  }
  EXPECT_EQ(Order(list), Order(expected));
  EXPECT_EQ(Order(list), (std::vector<uint32_t>{6, 8, 3, 1, 5, 2, 4, 7}));
}

}  // namespace
}  // namespace qv::test
