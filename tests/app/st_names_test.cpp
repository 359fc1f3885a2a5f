/*
 * Covers the name record of an ST controller and the table that keeps such records by id. A record
 * answers with a default name until the user sets a text, and separately tells which texts are the
 * user's. The table hands out copies: a caller finds a record, edits it and stores it back, and
 * until that store the table is unchanged.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/st_names_table.h"
#include "common/st_names_record.h"

namespace qv {
namespace {

TEST(StNames, FreshRecordHoldsTheDefaultNamesAndNoCustomNames) {
  const StNamesRecord r;
  EXPECT_EQ(r.GetId(), 0);
  // Indexes count from 0 but the default names from 1, so index 15 reads В16.
  EXPECT_EQ(r.GetTimeEventName(0), "Состояние В1");
  EXPECT_EQ(r.GetTimeEventName(15), "Состояние В16");
  EXPECT_EQ(r.GetParamEventName(15), "Состояние П16");
  EXPECT_EQ(r.GetParamName(31), "Параметр #32");
  EXPECT_EQ(r.Phones().GetAt(7).GetName(), "Телефон #8");
  EXPECT_EQ(r.TimeEvents().GetCount(), 16);
  EXPECT_EQ(r.ParamEvents().GetCount(), 16);
  EXPECT_EQ(r.Params().GetCount(), 32);
  EXPECT_EQ(r.Phones().GetCount(), 8);
  // The custom getters return an empty text for a default name, which lets a caller tell "Параметр
  // #1" supplied by the record from the same words typed by a user.
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(r.GetParamEventCustomName(i), "");
    EXPECT_EQ(r.TimeEvents().GetAt(i).GetCustomName(), "");
  }
  for (int i = 0; i < 32; ++i) EXPECT_EQ(r.GetParamCustomName(i), "");
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r.GetPhoneCustomName(i), "");
}

TEST(StNames, SettersTakeUserTextsAndAnEmptyTextRestoresTheDefault) {
  StNamesRecord r;
  r.SetParamName(3, "Топливо");
  EXPECT_EQ(r.GetParamName(3), "Топливо");
  EXPECT_EQ(r.GetParamCustomName(3), "Топливо");
  r.SetParamName(3, "");
  EXPECT_EQ(r.GetParamName(3), "Параметр #4");
  EXPECT_EQ(r.GetParamCustomName(3), "");

  r.SetPhoneName(2, "");
  EXPECT_EQ(r.Phones().GetAt(2).GetName(), "Телефон #3");
  EXPECT_EQ(r.GetPhoneCustomName(2), "");

  r.SetTimeEventName(0, "  ");  // blanks are a user name, kept as they are
  EXPECT_EQ(r.GetTimeEventName(0), "  ");
  EXPECT_FALSE(r.TimeEvents().GetAt(0).IsDefault());
  r.SetParamEventName(5, "Стоянка");
  EXPECT_EQ(r.GetParamEventName(5), "Стоянка");
  EXPECT_EQ(r.GetParamEventCustomName(5), "Стоянка");

  // A user text equal to the default text is still the user's.
  r.SetParamName(0, "Параметр #1");
  EXPECT_EQ(r.GetParamCustomName(0), "Параметр #1");
}

TEST(StNames, IndexesOutsideEachListThrow) {
  StNamesRecord r;
  EXPECT_THROW(r.GetParamName(32), CExceptionWrongIndex);
  EXPECT_THROW(r.GetParamCustomName(-1), CExceptionWrongIndex);
  EXPECT_THROW(r.GetTimeEventName(16), CExceptionWrongIndex);
  EXPECT_THROW(r.GetParamEventName(16), CExceptionWrongIndex);
  EXPECT_THROW(r.GetParamEventCustomName(16), CExceptionWrongIndex);
  EXPECT_THROW(r.GetPhoneCustomName(8), CExceptionWrongIndex);
  EXPECT_THROW(r.SetTimeEventName(16, "x"), CExceptionWrongIndex);
  // An empty text asks for the default, yet the index is still checked first.
  EXPECT_THROW(r.SetParamEventName(-1, ""), CExceptionWrongIndex);
  EXPECT_THROW(r.SetParamName(32, "x"), CExceptionWrongIndex);
  EXPECT_THROW(r.SetPhoneName(8, "x"), CExceptionWrongIndex);
  // A refused setter must not have grown its list to reach the index.
  EXPECT_EQ(r.Params().GetCount(), 32);
  EXPECT_EQ(r.Phones().GetCount(), 8);
}

TEST(StNames, RecordsCopyByValue) {
  StNamesRecord a;
  a.SetId(42);
  a.SetPhoneName(0, "Диспетчер");
  StNamesRecord b = a;
  // Changed after the copy, so storage shared between a and b would show here.
  a.SetPhoneName(0, "Другой");
  EXPECT_EQ(b.GetId(), 42);
  EXPECT_EQ(b.GetPhoneCustomName(0), "Диспетчер");
  b = a;
  EXPECT_EQ(b.GetPhoneCustomName(0), "Другой");

  StNamesList list;
  list.Add(StNameItem("x"));
  // Assign replaces the contents: the "x" added before is gone, giving 8 items and not 9.
  list.Assign(a.Phones());
  EXPECT_EQ(list.GetCount(), 8);
  EXPECT_EQ(list.GetAt(0).GetName(), "Другой");
  // Assigning a list to itself must keep its items; emptying the target before copying would lose
  // them.
  list.Assign(list);
  EXPECT_EQ(list.GetCount(), 8);
}

TEST(StNamesTable, LooksUpByIdAndStoresOneRecordPerId) {
  StNamesTable table;
  StNamesRecord r = table.FindById(5);
  EXPECT_EQ(r.GetId(), 5);
  EXPECT_EQ(r.GetParamName(0), "Параметр #1");
  EXPECT_EQ(table.GetCount(), 0);  // a miss changes nothing

  r.SetParamName(0, "Температура");
  table.Store(r);
  EXPECT_EQ(table.FindById(5).GetParamName(0), "Температура");

  // Storing under an id already held replaces that record, so the count stays 1.
  StNamesRecord second = table.FindById(5);
  second.SetParamName(0, "Давление");
  table.Store(second);
  ASSERT_EQ(table.GetCount(), 1);
  EXPECT_EQ(table.FindById(5).GetParamName(0), "Давление");

  // Both halves of the id count, and the sign of a widened int too.
  const int64_t high = 5 + (int64_t(1) << 32);
  // The id is 4294967301, whose low 32 bits are 5. A lookup comparing only those would return
  // "Давление" here.
  EXPECT_EQ(table.FindById(high).GetParamCustomName(0), "");
  StNamesRecord other = table.FindById(high);
  other.SetPhoneName(1, "Второй");
  table.Store(other);
  StNamesRecord negative = table.FindById(int64_t(int32_t(-1)));
  negative.SetPhoneName(1, "Минус");
  table.Store(negative);
  ASSERT_EQ(table.GetCount(), 3);
  EXPECT_EQ(table.GetAt(0).GetId(), 5);
  EXPECT_EQ(table.GetAt(1).GetId(), high);
  EXPECT_EQ(table.GetAt(2).GetId(), -1);
  // 4294967295 and -1 share their low 32 bits and differ in the high ones, so the record stored
  // under -1 must not be found.
  EXPECT_EQ(table.FindById(0xFFFFFFFFll).GetPhoneCustomName(1), "");
  EXPECT_EQ(table.FindById(-1).GetPhoneCustomName(1), "Минус");
  EXPECT_EQ(table.FindById(5).GetPhoneCustomName(1), "");
}

}  // namespace
}  // namespace qv
