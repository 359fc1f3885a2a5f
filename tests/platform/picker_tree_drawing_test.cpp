// Time pickers with their formats and the times they refuse, tree items with
// the standard icons, and owner-drawn statics painted from a stored drawing.
#include <boost/thread.hpp>

#include <QApplication>
#include <QDateTimeEdit>
#include <QFrame>
#include <QImage>
#include <QStyle>
#include <QTreeWidget>

#include "gui_test.h"
#include "platform/controls.h"
#include "platform/drawing.h"
#include "platform/icons.h"
#include "platform/list.h"
#include "platform/value_controls.h"

using namespace platform;
using namespace platform::tpl;
using platform_test::As;
using platform_test::ExpectTime;
using platform_test::TemplateDialogTest;
using platform_test::Time;

namespace {

// The formats differ on purpose: 1303 hides the hour and 1169 the seconds, which lets the tests
// check fields that are kept but not shown. Of the two canvases 1086 has Notify, and its click is
// counted.
const DialogTemplate kControls = Dialog(
    9601, "",
    {
        Row({TimePicker(1302, "HH:mm:ss").Right(), TimePicker(1303, "mm:ss").Right(), TimePicker(1169, "HH:mm")}),
        Tree(1337).Height(60),
        Row({Canvas(1086, 20, 20).Notify(), Canvas(1088, 45, 12), Static(1070, "текст")}),
    });

class PickerTreeDrawingTest : public TemplateDialogTest {
 protected:
  PickerTreeDrawingTest() : TemplateDialogTest(kControls) {}
};

TEST_F(PickerTreeDrawingTest, EachFormatShowsItsFieldsAndTheWholeTimeIsKept) {
  struct Case {
    int id;
    const char* format;
    const char* shown;
  };
  // One time goes into all three pickers, so the shown texts differ by format alone.
  const std::vector<Case> cases = {{1302, "HH:mm:ss", "13:45:30"}, {1303, "mm:ss", "45:30"}, {1169, "HH:mm", "13:45"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_TRUE(DateTimeSetTime(h, c.id, Time(13, 45, 30)));
    EXPECT_EQ(GetDlgItemText(h, c.id), c.shown);
    ExpectTime(DateTimeGetTime(h, c.id), 13, 45, 30);  // also the fields it does not show
  }
  // A format change keeps the time and reports nothing.
  DateTimeSetFormat(h, 1302, "mm:ss");
  EXPECT_EQ(GetDlgItemText(h, 1302), "45:30");
  DateTimeSetFormat(h, 1302, "HH:mm:ss");
  // The hour 13 was out of sight under "mm:ss" and must be there again, so the format affects the
  // display and not the stored time.
  ExpectTime(DateTimeGetTime(h, 1302), 13, 45, 30);
  EXPECT_EQ(dialog.Count(1302, DTN_DATETIMECHANGE), 0);
}

TEST_F(PickerTreeDrawingTest, ATimeThePickerCannotHoldIsRefusedAndTheOldOneStays) {
  // Sets a known good time; each refused value below must leave exactly this one, in the value and
  // in the shown text.
  ASSERT_TRUE(DateTimeSetTime(h, 1302, Time(10, 30, 0)));
  struct Case {
    const char* what;
    SYSTEMTIME time;
  };
  SYSTEMTIME bad_day = Time(12, 0, 0);
  // The clock part of this value is valid, so a refusal can come only from the date, even though
  // the picker shows no date.
  bad_day.wMonth = 2;
  bad_day.wDay = 30;
  const std::vector<Case> cases = {
      {"24:00:00", Time(24, 0, 0)},   {"minute 60", Time(23, 60, 0)},
      {"second 60", Time(12, 0, 60)}, {"1000 milliseconds", Time(1, 2, 3, 1000)},
      {"30 February", bad_day},       {"hour 255", Time(255, 255, 255)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(DateTimeSetTime(h, 1302, c.time));
    ExpectTime(DateTimeGetTime(h, 1302), 10, 30, 0);
    EXPECT_EQ(GetDlgItemText(h, 1302), "10:30:00");
  }
  EXPECT_TRUE(DateTimeSetTime(h, 1302, Time(23, 59, 59)));  // the last valid time
  EXPECT_EQ(GetDlgItemText(h, 1302), "23:59:59");
  SYSTEMTIME no_date = Time(8, 0, 0);
  // A date of zeros counts as no date given, unlike 30 February. The time is accepted and the year
  // reads back as 2000.
  no_date.wYear = no_date.wMonth = no_date.wDay = 0;
  EXPECT_TRUE(DateTimeSetTime(h, 1302, no_date));
  EXPECT_EQ(DateTimeGetTime(h, 1302).wYear, 2000);
  EXPECT_EQ(dialog.Count(1302, DTN_DATETIMECHANGE), 0);

  // Starts as true, so the false expected below must be the refusal brought back to the worker.
  bool from_worker = true;
  boost::thread worker([&] { from_worker = DateTimeSetTime(h, 1302, Time(24, 0, 0)); });
  // The worker's call needs this thread, so messages are served while it is being joined.
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  EXPECT_FALSE(from_worker);
  // The last accepted time was 8:00:00, and the worker's refused one has not replaced it.
  ExpectTime(DateTimeGetTime(h, 1302), 8, 0, 0);
}

TEST_F(PickerTreeDrawingTest, SteppingAFieldWrapsItAloneAndReports) {
  ASSERT_TRUE(DateTimeSetTime(h, 1303, Time(10, 59, 0)));  // "mm:ss": the hour is not shown
  auto* picker = As<QDateTimeEdit>(h, 1303);
  ASSERT_TRUE(platform_test::ShowActive(dialog.GetWidget()));
  picker->setFocus();
  // The current section decides what the Up key steps. From 59 the minutes go to 0 without a
  // carry; a carry would have made the time 11:00:00.
  picker->setCurrentSection(QDateTimeEdit::MinuteSection);
  QTest::keyClick(picker, Qt::Key_Up);
  ExpectTime(DateTimeGetTime(h, 1303), 10, 0, 0);  // minutes wrap, the hour stays
  EXPECT_EQ(GetDlgItemText(h, 1303), "00:00");
  EXPECT_EQ(dialog.Count(1303, DTN_DATETIMECHANGE), 1);
}

TEST_F(PickerTreeDrawingTest, TreeItemsShowTheStandardFolderAndPictureIcons) {
  const HTREEITEM month = TreeInsertItem(h, 1337, TVI_ROOT, "Январь", kIconFolder);
  // Each item is inserted under the handle of the one before: month, day, photo. The widget is
  // later walked the same way, by first children.
  const HTREEITEM day = TreeInsertItem(h, 1337, month, "5", kIconFolder);
  const HTREEITEM photo = TreeInsertItem(h, 1337, day, "10:00:12", kIconPicture);
  ASSERT_NE(photo, 0u);
  auto* tree = As<QTreeWidget>(h, 1337);
  QTreeWidgetItem* month_item = tree->topLevelItem(0);
  ASSERT_NE(month_item, nullptr);
  QTreeWidgetItem* photo_item = month_item->child(0)->child(0);
  ASSERT_NE(photo_item, nullptr);
  // Icons are compared as 16-pixel images because QIcon has no comparison of its own; the
  // reference comes from the same application style.
  const QImage folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon).pixmap(16).toImage();
  EXPECT_FALSE(folder.isNull());
  EXPECT_EQ(month_item->icon(0).pixmap(16).toImage(), folder);
  EXPECT_EQ(month_item->child(0)->icon(0).pixmap(16).toImage(), folder);
  EXPECT_FALSE(photo_item->icon(0).isNull());
  EXPECT_NE(photo_item->icon(0).pixmap(16).toImage(), folder);
  EXPECT_EQ(TreeGetItemText(h, 1337, photo), "10:00:12");
  // Two steps up from the photo pass the day and arrive at the month, so the handles describe the
  // same nesting as the widget.
  EXPECT_EQ(TreeGetParentItem(h, 1337, TreeGetParentItem(h, 1337, photo)), month);
  EXPECT_TRUE(TreeInsertItem(h, 1337, TVI_ROOT, "без значка") != 0);
  // The second root item was inserted without an icon argument and must have none, not the folder
  // by default.
  EXPECT_TRUE(tree->topLevelItem(1)->icon(0).isNull());
}

TEST_F(PickerTreeDrawingTest, AnOwnerDrawnStaticPaintsTheDrawingCodeStored) {
  auto* lamp = As<QFrame>(h, 1086);
  auto* bar = As<QFrame>(h, 1088);
  ASSERT_NE(lamp, nullptr);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(lamp->size(), QSize(20, 20));
  EXPECT_EQ(bar->size(), QSize(45, 12));
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const QColor button = QApplication::palette().color(QPalette::Button);
  // The system colour has to match the palette's button colour, since the fill with face further
  // down is compared with that colour.
  EXPECT_EQ(face, RGB(button.red(), button.green(), button.blue()));

  boost::thread worker([&] {  // the diagnostics draw from their worker
    // Both drawings are locals of the worker and gone when it ends, yet the grabs below still show
    // them: the controls do not depend on the caller's objects.
    Drawing led;
    led.Ellipse({0, 0, 20, 20}, RGB(220, 220, 220), RGB(0, 0, 0))
        .Line({3, 3}, {17, 17}, RGB(255, 0, 0))
        .Line({3, 16}, {16, 3}, RGB(255, 0, 0));
    SetDlgItemDrawing(h, 1086, led);
    Drawing level;
    // Steps are painted in the order they were added, so the red part must come after the grey
    // ground or it would be covered. The grey has three equal bytes, so the byte order of the
    // colour does not matter.
    level.FillRect({0, 0, 45, 12}, 0x969696).FillRect({0, 0, 20, 12}, RGB(200, 0, 0));
    SetDlgItemDrawing(h, 1088, level);
  });
  ASSERT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 10000));
  const QImage led = lamp->grab().toImage();
  // In row 4 the cross passes near x = 4 and x = 15, so x = 10 shows the plain filling of the
  // circle.
  EXPECT_EQ(led.pixelColor(10, 4), QColor(220, 220, 220));  // inside the circle
  EXPECT_EQ(led.pixelColor(15, 15), QColor(255, 0, 0));     // on the cross
  EXPECT_LT(qGray(led.pixel(10, 0)), 64);                   // the outline (smoothed)
  EXPECT_NE(led.pixelColor(0, 0), QColor(220, 220, 220));   // the corner stays outside
  const QImage level = bar->grab().toImage();
  // The right edge of a rectangle is not part of it: a width from 0 to 20 ends with the pixel at
  // 19, and 20 is grey already.
  EXPECT_EQ(level.pixelColor(19, 6), QColor(200, 0, 0));
  EXPECT_EQ(level.pixelColor(20, 6), QColor(0x96, 0x96, 0x96));
  EXPECT_EQ(level.pixelColor(44, 11), QColor(0x96, 0x96, 0x96));

  SetDlgItemDrawing(h, 1088, Drawing{}.FillRect({0, 0, 45, 12}, face));
  // This pixel lay in the red part before. A new drawing replaces the old one as a whole.
  EXPECT_EQ(bar->grab().toImage().pixelColor(5, 6), button);

  // Without a position the click goes to the widget's centre.
  QTest::mouseClick(lamp, Qt::LeftButton);  // drawing surfaces may report clicks too
  EXPECT_EQ(dialog.Count(1086, STN_CLICKED), 1);
}

}  // namespace
