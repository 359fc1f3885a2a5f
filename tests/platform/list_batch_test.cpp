// Rows that go into a list in one batch: the same list as one row at a time,
// and the list hears of each run of neighbouring new rows once.
#include <QAbstractItemModel>
#include <QTableView>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/list.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::GuiTest;

namespace {

const DialogTemplate kBatchList = Dialog(9502, "", {List(1099, {"A", "B"}).Height(120)});

class ListBatchTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
    h = dialog.GetSafeHwnd();
    ASSERT_TRUE(one.Create());
  }
  std::vector<std::string> Column0(HWND d) {
    std::vector<std::string> out;
    for (int r = 0; r < ListGetItemCount(d, 1099); ++r) out.push_back(ListGetItemText(d, 1099, r, 0));
    return out;
  }
  CDialog dialog{kBatchList};
  CDialog one{kBatchList};  // the same rows one at a time
  HWND h{};
};

TEST_F(ListBatchTest, ABatchGivesTheListThatRowsOneByOneGiveWithOneSignalForEachRun) {
  struct Case {
    const char* name;
    std::vector<int> places;  // each row's index as the rows before it left the list
    int runs;
  };
  const Case cases[] = {
      {"newest first", {0, 0, 0, 0, 0}, 1},
      {"appended", {2, 3, 4, -1, 99}, 1},
      {"inside the run", {0, 1, 1, 0, 3}, 1},
      {"apart", {0, 3, 2}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListDeleteAllItems(h, 1099);
    ListDeleteAllItems(one.GetSafeHwnd(), 1099);
    ListInsertRow(h, 1099, 0, {"old 0", "x"});
    ListInsertRow(h, 1099, 1, {"old 1", "y"});
    ListInsertRow(one.GetSafeHwnd(), 1099, 0, {"old 0", "x"});
    ListInsertRow(one.GetSafeHwnd(), 1099, 1, {"old 1", "y"});

    std::vector<ListRowAt> rows;
    std::vector<int> expected;
    for (size_t i = 0; i < c.places.size(); ++i) {
      const std::string text = "new " + std::to_string(i);
      rows.push_back({c.places[i], {text, "z", "past the columns"}});
      expected.push_back(ListInsertRow(one.GetSafeHwnd(), 1099, c.places[i], {text, "z"}));
    }
    auto* view = As<QTableView>(h, 1099);
    int inserted = 0;
    const auto connection = QObject::connect(view->model(), &QAbstractItemModel::rowsInserted,
                                             [&](const QModelIndex&, int, int) { ++inserted; });
    EXPECT_EQ(ListInsertRows(h, 1099, rows), expected);
    QObject::disconnect(connection);
    EXPECT_EQ(Column0(h), Column0(one.GetSafeHwnd()));
    EXPECT_EQ(inserted, c.runs);
    EXPECT_EQ(ListGetItemText(h, 1099, 0, 1), ListGetItemText(one.GetSafeHwnd(), 1099, 0, 1));
    EXPECT_EQ(ListGetItemText(h, 1099, 0, 2), "");  // cells past the columns left out
  }
}

}  // namespace
