// The calibration tables and Calibrate.ini: interpolation from neighbours,
// the questions of the deletes, the file's text, and files that were edited
// elsewhere or cannot be written.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "app/file_limit.h"
#include "common/file_io.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/file_write_log.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"
#include "tools/calibration_file.h"

namespace qv {
namespace {

using namespace platform;
using test::ReadAll;

// The ASSERT here ends only this helper when the write fails, not the test that called it. That
// test goes on with whatever the file held before, so a failure reported here explains the ones
// after it.
void WriteText(const std::string& path, const std::string& text) {
  ASSERT_TRUE(WriteFileAtomically(path, text, FileAccess::Shared));
}

// Each test gets its own temporary folder, so the file does not exist until the test or a store
// writes it. The application is set up first because the deletes and the failed writes raise
// message boxes.
class TraceFileTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
  std::string Path() const { return folder_ / kCalibrationFileName; }

  test::TempFolder folder_;
};

// The two points give a slope of (30 - 10) / (200 - 100) = 0.2 per slot, which is also carried
// past them to both ends: slot 0 is 10 - 100 * 0.2 = -10, and slot 1023 is 30 + 823 * 0.2 = 194.6.
// The set slots must stay exactly as entered, hence EXPECT_EQ for them and EXPECT_NEAR for the
// computed ones.
TEST(TraceData, InterpolatesFromNeighbours) {
  CTraceData table(12, 3);
  table.FillIdentity();
  ASSERT_TRUE(table.SetValue(100, 10.0));
  ASSERT_TRUE(table.SetValue(200, 30.0));
  table.Interpolate();
  EXPECT_NEAR(table.litres[150], 20.0, 1e-9);
  EXPECT_NEAR(table.litres[0], -10.0, 1e-9);
  EXPECT_NEAR(table.litres[1023], 194.6, 1e-9);
  EXPECT_EQ(table.litres[100], 10.0);
  EXPECT_EQ(table.litres[200], 30.0);
}

// A single point gives no slope, so Interpolate must leave the other slots at the identity, where
// slot n holds n. Slot 499, right beside the point, shows that the 70.0 does not spread.
TEST(TraceData, OnePointKeepsTheIdentityAroundIt) {
  CTraceData table(1, 0);
  ASSERT_TRUE(table.SetValue(500, 70.0));
  table.Interpolate();
  EXPECT_EQ(table.litres[500], 70.0);
  EXPECT_EQ(table.litres[0], 0.0);
  EXPECT_EQ(table.litres[499], 499.0);
  EXPECT_EQ(table.litres[1023], 1023.0);
}

// Valid slots run from 0 to 1023. The refused calls must leave no slot marked as set, which
// SetCount checks before the last valid slot is set and cleared again.
TEST(TraceData, RefusesSlotsOutsideTheTableAndNumbersThatAreNotFinite) {
  CTraceData table(1, 0);
  for (int slot : {-1, 1024, 1 << 30}) {
    EXPECT_FALSE(table.SetValue(slot, 1.0)) << slot;
    EXPECT_FALSE(table.ClearValue(slot)) << slot;
  }
  EXPECT_FALSE(table.SetValue(5, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(table.SetValue(5, std::numeric_limits<double>::infinity()));
  EXPECT_EQ(table.SetCount(), 0);
  EXPECT_TRUE(table.SetValue(1023, -4.5));
  EXPECT_TRUE(table.ClearValue(1023));
  EXPECT_EQ(table.SetCount(), 0);
}

TEST_F(TraceFileTest, TablesArePointsAndAnIdentityAfterTheLastIsDeleted) {
  CTraceFile store(Path());
  EXPECT_EQ(store.AddTable(12, 3), 0);
  EXPECT_EQ(ReadAll(Path()), "[DLMobj=0012-3]\r\n");
  EXPECT_EQ(store.SetValue(0, 500, 70.0), 1);
  // SetValue returns 1 for an accepted value and 0 for a refused one. Slot 1024 is one past the
  // end and table 1 does not exist; the file read afterwards shows that neither call left a trace.
  EXPECT_EQ(store.SetValue(0, 1024, 1.0), 0);
  EXPECT_EQ(store.SetValue(1, 5, 1.0), 0);
  EXPECT_EQ(ReadAll(Path()), "[DLMobj=0012-3]\r\n0500=70.0\r\n");
  {
    // The answers are used in order, so the first delete meets No and the second Yes. The second
    // argument of DeleteValue is a row among the set slots, not a slot: row 0 here is slot 500.
    ScopedMessageBoxAnswers answers({IDNO, IDYES});
    EXPECT_EQ(store.DeleteValue(0, 0), 0);
    EXPECT_EQ(store.Table(0).SetCount(), 1);
    EXPECT_EQ(store.DeleteValue(0, 0), 1);
    ASSERT_EQ(answers.Requests().size(), 2u);
    EXPECT_EQ(answers.Texts()[0], kDeleteValueQuestion);
    EXPECT_EQ(answers.Requests()[0].type, UINT(MB_YESNO | MB_ICONQUESTION));
  }
  // Deleting the last point puts the slot back to its identity value instead of leaving 70.0
  // behind.
  EXPECT_EQ(store.Table(0).litres[500], 500.0);
  EXPECT_EQ(ReadAll(Path()), "[DLMobj=0012-3]\r\n");
  {
    // A row or a table that does not exist must be refused before the user is asked, so no request
    // may be recorded.
    ScopedMessageBoxAnswers answers;
    EXPECT_EQ(store.DeleteValue(3, 0), 0);
    EXPECT_EQ(store.DeleteTable(-1), 0);
    EXPECT_TRUE(answers.Requests().empty());
  }
}

TEST_F(TraceFileTest, ADuplicateTableWritesNothing) {
  CTraceFile store(Path());
  ASSERT_EQ(store.AddTable(7, 1), 0);
  // The foreign text is a marker: any save by the store would replace it. AddTable returns 1 for a
  // duplicate and 0 for a table it added, and since 7-1 and 7-2 are both kept, id and channel
  // together make the key.
  WriteText(Path(), "outside change\r\n");
  EXPECT_EQ(store.AddTable(7, 1), 1);
  EXPECT_EQ(ReadAll(Path()), "outside change\r\n");
  EXPECT_EQ(store.AddTable(7, 2), 0);
  EXPECT_EQ(store.Count(), 2);
}

TEST_F(TraceFileTest, DeletingATableAsksAndRewritesTheFile) {
  CTraceFile store(Path());
  store.AddTable(1, 0);
  store.AddTable(2, 4);
  // No leaves the table in place, so the second call can use index 0 again. After Yes the file
  // holds only the table that was added second.
  ScopedMessageBoxAnswers answers({IDNO, IDYES});
  EXPECT_EQ(store.DeleteTable(0), 0);
  EXPECT_EQ(store.DeleteTable(0), 1);
  EXPECT_EQ(answers.Texts()[1], kDeleteTableQuestion);
  EXPECT_EQ(ReadAll(Path()), "[DLMobj=0002-4]\r\n");
}

// The slots are set in falling order to show that rows follow the slot number and not the order of
// entry. Where there is no such row or no such table, the row number itself comes back: row 2
// gives 2 and row 1 of table 5 gives 1.
TEST_F(TraceFileTest, SlotOfRowCountsSetSlotsUpward) {
  CTraceFile store(Path());
  store.AddTable(1, 0);
  store.SetValue(0, 700, 1);
  store.SetValue(0, 20, 2);
  EXPECT_EQ(store.SlotOfRow(0, 0), 20);
  EXPECT_EQ(store.SlotOfRow(0, 1), 700);
  EXPECT_EQ(store.SlotOfRow(0, 2), 2);
  EXPECT_EQ(store.SlotOfRow(5, 1), 1);
}

TEST_F(TraceFileTest, IdsAndValuesSurviveASaveAndALoad) {
  CTraceFile store(Path());
  // The header pads an id to four digits, so the list has ids shorter than that, of exactly that
  // width and longer. Negative ids put a second minus sign into a header that already uses one
  // before the channel.
  const int ids[] = {0, 1, 12, 999, 9999, 12345, 65535, -1, -5, -999};
  for (int id : ids) ASSERT_EQ(store.AddTable(id, 5), 0);
  store.SetValue(0, 3, 12.34);
  // -0.25 is exact in binary and so a true tie between -0.2 and -0.3, while 12.34 is simply
  // rounded to 12.3. The rounding happens in the file's text, so the loaded table holds the
  // rounded values.
  store.SetValue(0, 9, -0.25);
  CTraceFile again(Path());
  ASSERT_TRUE(again.Load());
  ASSERT_EQ(again.Count(), int(std::size(ids)));
  for (int i = 0; i < again.Count(); ++i) {
    EXPECT_EQ(again.Table(i).objectId, ids[i]);
    EXPECT_EQ(again.Table(i).channel, 5);
  }
  EXPECT_EQ(again.Table(0).litres[3], 12.3);
  EXPECT_TRUE(again.Table(0).isSet[3]);
  EXPECT_EQ(again.Table(0).litres[9], -0.2);  // one decimal, halves to even
  EXPECT_EQ(CTraceFile::Format({again.Table(0)}), "[DLMobj=0000-5]\r\n0003=12.3\r\n0009=-0.2\r\n");
}

// One file text with the number of tables a load must give.
struct FileCase {
  const char* name;
  const char* text;
  int tables;
  int points;  // set slots of the last table
};

TEST_F(TraceFileTest, FilesEditedElsewhereLoseNoTable) {
  // Each text that has tables ends its good part with the same table, 12-3 with 10.0 at slot 100
  // and 30.0 at slot 200, so one set of checks serves them. A stray point that was taken in would
  // raise the count of set slots above 2.
  const FileCase cases[] = {
      {"CR LF", "[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n", 1, 2},
      {"LF only", "[DLMobj=0012-3]\n0100=10.0\n0200=30.0\n", 1, 2},
      {"CR only", "[DLMobj=0012-3]\r0100=10.0\r0200=30.0\r", 1, 2},
      {"no final line end", "[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0", 1, 2},
      {"blank lines", "[DLMobj=0001-0]\r\n\r\n0100=1.0\r\n\r\n[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n", 2, 2},
      {"lines without =", "[DLMobj=0001-0]\r\nnote\r\n[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n", 2, 2},
      {"points outside the table", "[DLMobj=0012-3]\r\n-001=5\r\n1024=9\r\n0100=10.0\r\n0200=30.0\r\n", 1, 2},
      {"points that are no number", "[DLMobj=0012-3]\r\n0100=10.0\r\n0300=nan\r\n0400=inf\r\n0200=30.0\r\n", 1, 2},
      {"lines before the first header", "0100=1\r\n[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n", 1, 2},
      {"two equal headers", "[DLMobj=0012-3]\r\n0001=1\r\n[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n", 2, 2},
      {"a bad header skips its points", "[DLMobj=0012-3]\r\n0100=10.0\r\n0200=30.0\r\n[Other]\r\n0300=1\r\n", 1, 2},
      {"empty", "", 0, 0},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(Path(), c.text);
    CTraceFile store(Path());
    // An empty file loads successfully with no tables, unlike a missing one, for which Load
    // returns false.
    ASSERT_TRUE(store.Load());
    ASSERT_EQ(store.Count(), c.tables);
    // Without tables the index of the last one would be -1.
    if (!c.tables) continue;
    const CTraceData& last = store.Table(store.Count() - 1);
    EXPECT_EQ(last.objectId, 12);
    EXPECT_EQ(last.channel, 3);
    EXPECT_EQ(last.SetCount(), c.points);
    // Halfway between the points the value is 20.0 and not the identity's 150, which shows that
    // Load interpolates.
    EXPECT_NEAR(last.litres[150], 20.0, 1e-9);
  }
}

TEST_F(TraceFileTest, AMissingFileGivesNoTables) {
  CTraceFile store(Path());
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.Count(), 0);
}

// Short headers alone would make a 12 KB table each: past the table limit the
// file is not read, and not replaced.
TEST_F(TraceFileTest, AFileOfMoreTablesThanTheLimitIsNotReadNorReplaced) {
  std::string text;
  // The ids differ, so the file holds exactly as many separate tables as the limit allows; this
  // count must still load.
  for (size_t i = 0; i < kCalibrationTableLimit; ++i) text += "[DLMobj=" + std::to_string(i) + "-1]\r\n";
  WriteText(Path(), text);
  CTraceFile store(Path());
  ASSERT_TRUE(store.Load());
  EXPECT_EQ(size_t(store.Count()), kCalibrationTableLimit);
  EXPECT_EQ(store.LoadProblem(), "");

  text += "[DLMobj=99999-2]\r\n0001=1.0\r\n";
  WriteText(Path(), text);
  // The same store held a full set of tables a moment ago. A refused load drops them, so that
  // nothing from the earlier file remains.
  EXPECT_FALSE(store.Load());
  EXPECT_EQ(store.Count(), 0);
  EXPECT_EQ(store.LoadProblem(), "more than " + std::to_string(kCalibrationTableLimit) + " tables");
  ScopedMessageBoxAnswers answers;
  // The table is still added in memory, hence the 0, but the save is refused with one box and the
  // file keeps its text.
  EXPECT_EQ(store.AddTable(5, 1), 0);
  EXPECT_EQ(answers.Texts().size(), 1u);
  EXPECT_EQ(ReadAll(Path()), text);
}

// A folder the user may not write and a full disk: the box, the log line
// with the file and the reason, the old file whole and the change kept.
TEST_F(TraceFileTest, AFailedWriteKeepsTheOldFileAndTheChangeAndSaysSo) {
  const std::string old = "[DLMobj=0012-3]\r\n0100=10.0\r\n";
  for (const bool fullDisk : {false, true}) {
    SCOPED_TRACE(fullDisk ? "full disk" : "no permission");
    WriteText(Path(), old);
    CTraceFile store(Path());
    ASSERT_TRUE(store.Load());
    test::CapturedFileWriteLog log;
    ScopedMessageBoxAnswers answers;
    {
      // At most one of the two is filled in each pass. Both end with this block, so the checks
      // below run without the size limit and with the normal rights.
      std::optional<test::ScopedFileSizeLimit> full;
      std::optional<test::ScopedUnprivileged> nobody;
      if (fullDisk) {
        // The limit is the size of the old text, 28 bytes. The new point adds a line of 11 bytes,
        // so the new text cannot fit.
        full.emplace(old.size());
      } else {
        nobody.emplace(folder_.Path());
        // Root may write in spite of the folder's permissions, so without this check the pass
        // could succeed in writing and test nothing.
        ASSERT_TRUE(nobody->Active());
      }
      // The result tells that the value was accepted, not that it reached the disk.
      EXPECT_EQ(store.SetValue(0, 200, 30.0), 1);
    }
    // The owner gets full rights to the folder again before the file is read back and before the
    // next pass writes it.
    chmod(folder_.Path().c_str(), 0700);
    EXPECT_EQ(answers.Texts(), std::vector<std::string>{"Ошибка записи файла на диск."});
    EXPECT_EQ(log.Lines(), std::vector<std::string>{
                               Path() + ": not written: " + (fullDisk ? "File too large" : "Permission denied")});
    // One point came from the file and one from the failed save, so the change is still there for
    // a later one.
    EXPECT_EQ(store.Table(0).SetCount(), 2);
    EXPECT_EQ(ReadAll(Path()), old);
  }
}

}  // namespace
}  // namespace qv
