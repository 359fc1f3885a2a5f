/*
 * Checks how the styles set on cells, rows and columns of a styled list combine into the look of
 * one cell. The fixture creates a dialog with one list, binds the styled wrapper to it, then adds
 * two columns and three rows. Tests set styles and read the merged result through ComputeCellLook
 * without painting; the last one compares grabbed pixels. Styles and item data belong to the row
 * itself, so they move with it when a row above is deleted.
 */
#include <QImage>
#include <QTableView>

#include "gui_test.h"
#include "platform/list.h"
#include "platform/list_ctrl_styled.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::GuiTest;

namespace {

const DialogTemplate kTables = Dialog(9801, "", {List(1100).Flags(style::SingleSelection)});

class StyledListTest : public GuiTest {
 protected:
  // The order matters: the control must exist before SubclassDlgItem can bind to it, and column 1
  // must exist before its cells get texts.
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(list.SubclassDlgItem(1100, &dialog));
    EXPECT_EQ(list.InsertColumn(0, "Показание", LVCFMT_LEFT, 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Значение, л", LVCFMT_LEFT, 80, 1), 1);
    for (int i = 0; i < 3; ++i) {
      // The data 100 + i names a row wherever it moves later; row 2, for example, holds 102 and
      // the texts "2" and "20.00".
      EXPECT_EQ(list.InsertItem(i, std::to_string(i), 100 + i), i);
      list.SetItemText(i, 1, std::to_string(i * 10) + ".00");
    }
  }
  QColor Color(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

  // Members are destroyed in reverse order, so the wrapper goes before the dialog whose control it
  // is bound to.
  CDialog dialog{kTables};
  CListCtrlStyled list;
};

TEST_F(StyledListTest, RowsBecomeBoldAndNormalAgain) {
  EXPECT_FALSE(list.ComputeCellLook(1, 0).has_font);
  EXPECT_TRUE(list.SetItemStyle(1, ls::Bold, true));
  for (int column : {0, 1}) {
    const auto look = list.ComputeCellLook(1, column);
    EXPECT_TRUE(look.has_font);
    EXPECT_TRUE(look.font.bold());
  }
  EXPECT_FALSE(list.ComputeCellLook(0, 0).has_font);
  // The new flags replace the old ones: 0 takes Bold away again, and has_font turns false because
  // no record asks for a font.
  EXPECT_TRUE(list.SetItemStyle(1, 0, true));
  EXPECT_FALSE(list.ComputeCellLook(1, 0).has_font);
  // Only rows 0 to 2 exist, so a style for row 7 is refused.
  EXPECT_FALSE(list.SetItemStyle(7, ls::Bold, true));
  EXPECT_EQ(list.GetItemData(2), 102);
  EXPECT_EQ(ListGetItemData(dialog.GetSafeHwnd(), 1100, 2), 102);  // the plain call sees it too
}

TEST_F(StyledListTest, ColoursComeFromCellThenRowThenColumnAsTheBlockingBitsAllow) {
  const COLORREF red = RGB(220, 0, 0), green = RGB(0, 160, 0), grey = RGB(160, 160, 160), blue = RGB(0, 0, 200);
  list.SetColumnStyle(1, ls::TextColor | ls::BackColor, grey, blue);
  list.SetItemStyle(0, ls::TextColor, true);
  // Colours count only where a flag turns them on. Row 0 has TextColor but not BackColor, so the 0
  // passed here as background stays unused.
  list.SetItemColors(0, red, 0, true);
  list.SetCellStyle(2, 1, ls::TextColor, green, 0, true);
  list.SetCellStyle(1, 1, ls::NoColumnStyle, 0, 0, true);

  struct Case {
    int row, column;
    bool has_text;
    COLORREF text;
    bool has_back;
    COLORREF back;
  };
  // Text and background are resolved separately. Cell (0,1) takes red from its row, which has no
  // background of its own, so blue still comes from the column. Cell (2,1) likewise puts its own
  // green over the column's grey and keeps the blue.
  for (const Case& c : {
           Case{0, 0, true, red, false, 0},      // row style
           Case{0, 1, true, red, true, blue},    // row text first, column background
           Case{1, 0, false, 0, false, 0},       // nothing
           Case{1, 1, false, 0, false, 0},       // the cell blocks its column
           Case{2, 1, true, green, true, blue},  // the cell's text over the column's
           Case{2, 0, false, 0, false, 0},
       }) {
    SCOPED_TRACE(testing::Message() << c.row << "," << c.column);
    const auto look = list.ComputeCellLook(c.row, c.column);
    EXPECT_EQ(look.has_text, c.has_text);
    if (c.has_text) {
      EXPECT_EQ(look.text, Color(c.text));
    }
    EXPECT_EQ(look.has_back, c.has_back);
    if (c.has_back) {
      EXPECT_EQ(look.back, Color(c.back));
    }
  }

  // A row style that blocks the column style, a column style that blocks the row style.
  list.SetItemStyle(2, ls::NoColumnStyle, true);
  // The cell's own record sets only a text colour; with the column blocked by the row, nothing is
  // left to give a background.
  EXPECT_FALSE(list.ComputeCellLook(2, 1).has_back);
  // This replaces the column's earlier flags and blocks rows in column 1 only, so row 0 is still
  // bold in column 0.
  list.SetColumnStyle(1, ls::NoRowStyle, 0, 0);
  list.SetItemStyle(0, ls::TextColor | ls::Bold, true);
  EXPECT_FALSE(list.ComputeCellLook(0, 1).has_text);
  EXPECT_TRUE(list.ComputeCellLook(0, 0).font.bold());
  EXPECT_FALSE(list.ComputeCellLook(0, 1).has_font);
}

TEST_F(StyledListTest, FontsOfSeveralRecordsAreMerged) {
  list.SetItemStyle(0, ls::Bold, true);
  // Unlike colours, where one record wins, font flags add up: Bold from the row joins Italic and
  // Underline from the cell.
  list.SetCellStyle(0, 1, ls::Italic | ls::Underline, 0, 0, true);
  const auto look = list.ComputeCellLook(0, 1);
  EXPECT_TRUE(look.font.bold());
  EXPECT_TRUE(look.font.italic());
  EXPECT_TRUE(look.font.underline());
  EXPECT_FALSE(look.font.strikeOut());
}

TEST_F(StyledListTest, AColumnInsertedAfterRowsGivesEveryRowAnEmptyCell) {
  // A row keeps one cell record fewer than the list has columns: one for two columns, two after
  // the third is inserted.
  EXPECT_EQ(list.GetItemRecord(0).cells.size(), 1u);
  EXPECT_EQ(list.InsertColumn(2, "Третья"), 2);
  for (int row = 0; row < 3; ++row) {
    const iLS_item r = list.GetItemRecord(row);
    ASSERT_EQ(r.cells.size(), 2u);
    EXPECT_EQ(r.cells[1].flags, 0u);
    EXPECT_TRUE(r.has_user_data);
  }
  EXPECT_TRUE(list.SetCellStyle(1, 2, ls::StrikeOut, 0, 0, true));
  EXPECT_TRUE(list.ComputeCellLook(1, 2).font.strikeOut());
}

TEST_F(StyledListTest, DeletingRowsFreesTheirRecords) {
  list.SetItemStyle(1, ls::Bold, true);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(list.ComputeCellLook(0, 0).font.bold());  // the bold row moved up
  // The old row 1 brings its data 101 along with its bold style.
  EXPECT_EQ(list.GetItemData(0), 101);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
  EXPECT_TRUE(list.DeleteAllItems());  // an empty list stays empty
  EXPECT_FALSE(list.DeleteItem(0));
}

TEST_F(StyledListTest, PaintingUsesTheColoursAndKeepsTheSelection) {
  list.SetItemStyle(0, ls::BackColor | ls::Bold, true);
  list.SetItemColors(0, 0, RGB(0, 200, 0), true);
  list.SetItemStyle(2, ls::Bold, true);
  ListSetSelectedItem(dialog.GetSafeHwnd(), 1100, 2);
  auto* table = dynamic_cast<QTableView*>(list.GetWidget());
  ASSERT_NE(table, nullptr);
  table->resize(300, 200);
  const QImage image = table->viewport()->grab().toImage();
  // The samples are taken in column 1, two pixels from the right edge, where the short
  // left-aligned text does not reach.
  const QRect row0 = table->visualRect(table->model()->index(0, 1));
  const QRect row2 = table->visualRect(table->model()->index(2, 1));
  EXPECT_EQ(image.pixelColor(row0.right() - 2, row0.center().y()), QColor(0, 200, 0));
  const QColor highlight = table->palette().color(QPalette::Active, QPalette::Highlight);
  const QColor inactive = table->palette().color(QPalette::Inactive, QPalette::Highlight);
  const QColor selected = image.pixelColor(row2.right() - 2, row2.center().y());
  // The highlight depends on whether the window counts as active, which this test does not
  // control, so both palette groups are accepted.
  EXPECT_TRUE(selected == highlight || selected == inactive);
  EXPECT_EQ(ListGetSelectedItem(dialog.GetSafeHwnd(), 1100), 2);  // still selected after painting
  EXPECT_TRUE(list.ComputeCellLook(2, 0).font.bold());
}

}  // namespace
