/*
 * Checks the conversions between the packed St tables of a profile and the views used to edit
 * them: parameters, parameter events, time events and rules. Most tests load hand-made bytes into
 * a view, change some view entries, store the view and compare the resulting bytes, which pins
 * down bit positions and byte order. They also fix what happens to values that do not fit, which
 * are masked, emptied or zeroed. The last test stores unchanged views over random tables and
 * expects the same bytes back.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/profile_st_tables.h"
#include "profile_test_support.h"

namespace qv {
namespace {

using namespace profile_test;

TEST(ProfileStTables, ParameterList) {
  QVDRV_Profile_t p{};
  const uint8_t digital13[4] = {0x00, 0x00, 0x00, 0x0D};  // type 0, argument 13
  const uint8_t type3[4] = {0x0C, 0x00, 0x00, 0x2A};      // type 3, argument 42
  std::memcpy(p.StParams[0].Word, digital13, 4);
  std::memcpy(p.StParams[1].Word, type3, 4);
  StParamListView view;
  std::memset(&view, 0x77, sizeof view);
  ProfileToParamList(view, p);
  EXPECT_EQ(view.Types[0], 0);
  // The whole argument, so that an unchanged text stores it back.
  Bytes input13(32, 0);
  input13[0] = 'N', input13[1] = ':', input13[2] = '1', input13[3] = '3';
  EXPECT_EQ(Bytes(view.Texts[0], view.Texts[0] + 32), input13);
  EXPECT_EQ(view.Types[1], 3);
  EXPECT_EQ(Bytes(view.Texts[1], view.Texts[1] + 32), Bytes(32, 0));
  EXPECT_STREQ(view.Texts[2], "N:0");  // an empty parameter is digital input 0

  std::strcpy(view.Texts[0], "N:5");
  std::strcpy(view.Texts[1], "N:9");  // not read for type 3
  // All 32 characters are used and none ends the text. Storing writes a zero into the last place
  // of the view itself, so the view is not read-only for this call.
  std::memset(view.Texts[2], 'x', 32);
  view.Types[3] = 0xC1;  // the type keeps its low 6 bits
  std::strcpy(view.Texts[3], "x");
  ParamListToProfile(view, p);
  EXPECT_EQ(Bytes(p.StParams[0].Word, p.StParams[0].Word + 4), (Bytes{0, 0, 0, 5}));
  // The argument 42 is lost: type 3 shows an empty text and is stored with argument 0.
  EXPECT_EQ(Bytes(p.StParams[1].Word, p.StParams[1].Word + 4), (Bytes{0x0C, 0, 0, 0}));
  EXPECT_EQ(Bytes(p.StParams[2].Word, p.StParams[2].Word + 4), (Bytes{0, 0, 0, 0}));
  EXPECT_EQ(view.Texts[2][31], 0);
  // 0xC1 & 0x3F is 1, and the type sits above two argument bits, so the byte is 1 << 2 = 4. A text
  // without a number gives argument 0.
  EXPECT_EQ(Bytes(p.StParams[3].Word, p.StParams[3].Word + 4), (Bytes{0x04, 0, 0, 0}));
}

TEST(ProfileStTables, ParameterEvents) {
  QVDRV_Profile_t p{};
  p.StParamEvents[0] = {0x80 | 17, {0xFF, 0xFF, 0xFF, 0xFE}, 9};  // "=", parameter 17, -2
  StParamEventsView view{};
  ProfileToParamEvents(view, p);
  EXPECT_EQ(view.Params[0], 17);
  EXPECT_EQ(view.Conditions[0], 2);
  EXPECT_EQ(view.Values[0], -2);
  EXPECT_EQ(view.Hysteresis[0], 9);
  view.Params[1] = 0xFF;  // low 6 bits
  view.Conditions[1] = 1;
  view.Values[1] = 0x01020304;
  view.Hysteresis[1] = 200;
  ParamEventsToProfile(view, p);
  const auto* e = reinterpret_cast<const uint8_t*>(&p.StParamEvents[0]);
  // Each event takes 6 bytes, with the condition in the top two bits of the first and the value
  // big-endian. The second event starts with 1 << 6 | 0x3F = 0x7F.
  EXPECT_EQ(Bytes(e, e + 12), (Bytes{0x91, 0xFF, 0xFF, 0xFF, 0xFE, 9, 0x7F, 1, 2, 3, 4, 200}));
}

TEST(ProfileStTables, TimeEvents) {
  QVDRV_Profile_t p{};
  // Kind 2, start 86400 s (bit 16 set), duration 3661 s.
  p.StTimeEvents[0] = {uint8_t(2 << 2 | 1 << 1), {0x51, 0x80}, {0x0E, 0x4D}};
  // Start 86401 s: no valid time of day.
  p.StTimeEvents[1] = {uint8_t(5 << 2 | 1 << 1), {0x51, 0x81}, {0, 1}};
  StTimeEventsView view;
  std::memset(&view, 0xEE, sizeof view);
  ProfileToTimeEvents(view, p);
  EXPECT_EQ(view.Kinds[0], 2);
  EXPECT_EQ(view.Starts[0].Hour, 24);
  EXPECT_EQ(view.Starts[0].Minute, 0);
  EXPECT_EQ(view.Durations[0].Hour, 1);
  EXPECT_EQ(view.Durations[0].Minute, 1);
  EXPECT_EQ(view.Durations[0].Second, 1);
  // The view was filled with 0xEE, so the zeros show that the whole time structure is written and
  // not just the hour.
  EXPECT_EQ(BytesOf(view.Starts[0]), (Bytes{0, 0, 0, 0, 24, 0, 0, 0}));
  EXPECT_EQ(view.Kinds[1], 0);
  EXPECT_EQ(BytesOf(view.Starts[1]), Bytes(8, 0));
  EXPECT_EQ(BytesOf(view.Durations[1]), Bytes(8, 0));

  // 24:00:00 is no time of day: the event is stored empty.
  TimeEventsToProfile(view, p);
  // Loading accepts 86400 s but storing does not, so an event that starts at 24:00:00 loses its
  // kind and duration too when the view is saved.
  EXPECT_EQ(BytesOf(p.StTimeEvents[0]), Bytes(5, 0));
  view.Kinds[2] = 16;
  view.Starts[2].Hour = 23, view.Starts[2].Minute = 59, view.Starts[2].Second = 59;  // 86399 s
  view.Durations[2].Hour = 0, view.Durations[2].Minute = 0, view.Durations[2].Second = 5;
  TimeEventsToProfile(view, p);
  // 86399 is 0x1517F: its bit 16 goes into bit 1 of the head byte, beside the kind, and 0x517F
  // follows big-endian.
  EXPECT_EQ(BytesOf(p.StTimeEvents[2]), (Bytes{16 << 2 | 2, 0x51, 0x7F, 0x00, 0x05}));

  const uint8_t kinds[16] = {0, 16, 17, 63};
  // The mode changes between kinds 16 and 17, so both sides of that limit are tested.
  EXPECT_EQ(TimeEventFieldMode(kinds, 0), 2);
  EXPECT_EQ(TimeEventFieldMode(kinds, 1), 2);
  EXPECT_EQ(TimeEventFieldMode(kinds, 2), 0);
  EXPECT_EQ(TimeEventFieldMode(kinds, 3), 0);
}

TEST(ProfileStTables, Rules) {
  QVDRV_Profile_t p{};
  // Action 9, connectors 1, 0, 1, arguments 0x1234 and 0x89ABCDEF, events 1, 17, 32, 0.
  p.StRules[0] = {18, 0x05, {0x12, 0x34}, {0x89, 0xAB, 0xCD, 0xEF}, {0x05, 0x18, 0x00}};
  StFsmListView view{};
  ProfileToFsmList(view, p);
  EXPECT_EQ(view.Actions[0], 9);
  EXPECT_EQ(view.Connectors[0][0], 1);
  EXPECT_EQ(view.Connectors[1][0], 0);
  EXPECT_EQ(view.Connectors[2][0], 1);
  EXPECT_EQ(view.ShortArgs[0], 0x1234);
  EXPECT_EQ(view.LongArgs[0], 0x89ABCDEFu);
  // The four events are 6-bit numbers packed from the top into three bytes: 05 18 00 splits into
  // 000001, 010001, 100000 and 000000.
  EXPECT_EQ(view.Events[0][0], 1);
  EXPECT_EQ(view.Events[1][0], 17);
  EXPECT_EQ(view.Events[2][0], 32);
  EXPECT_EQ(view.Events[3][0], 0);

  view.Actions[1] = 31;
  view.Connectors[0][1] = 2;  // bit 0 only
  view.Connectors[2][1] = 3;
  view.Events[3][1] = 0xFF;    // low 6 bits
  p.StRules[1].Action = 0x01;  // bits without a field stay
  p.StRules[1].Connectors = 0xF8;
  FsmListToProfile(view, p);
  EXPECT_EQ(BytesOf(p.StRules[0]), (Bytes{18, 0x05, 0x12, 0x34, 0x89, 0xAB, 0xCD, 0xEF, 0x05, 0x18, 0x00}));
  // The action is stored shifted by one, so 31 gives 62, and the kept bit 0 makes 63. The third
  // connector is bit 0 of its byte: 3 is cut to 1 and joins the kept 0xF8 as 0xF9.
  EXPECT_EQ(BytesOf(p.StRules[1]), (Bytes{63, 0xF9, 0, 0, 0, 0, 0, 0, 0, 0, 0x3F}));
}

// The rule bits without a field (action bit 0, connector bits 3..7) and
// every rule code pass through; only impossible times are rewritten.
TEST(ProfileStTables, UnchangedViewsLeaveValidTablesAsTheyWere) {
  QVDRV_Profile_t p;
  FillRandom(&p, sizeof p, 7);
  for (StTimeEvent& e : p.StTimeEvents) {
    // Clears bit 16 of the start; together with the remainder by 60000 this keeps every start
    // below 86400 s, so no event is emptied on the way back.
    e.Head &= 0xFC;
    PutBe16(e.Start, GetBe16(e.Start) % 60000);
    PutBe16(e.Duration, GetBe16(e.Duration) % 60000);
  }
  const Bytes before = BytesOf(p);
  StFsmListView rules;
  StParamEventsView events;
  StTimeEventsView times;
  StParamListView params;
  ProfileToFsmList(rules, p);
  FsmListToProfile(rules, p);
  ProfileToParamEvents(events, p);
  ParamEventsToProfile(events, p);
  ProfileToTimeEvents(times, p);
  TimeEventsToProfile(times, p);
  EXPECT_EQ(BytesOf(p), before);
  // Digital inputs keep their whole argument.
  for (int i = 0; i < kStParamCount; ++i) p.StParams[i].Word[0] &= 0x03;
  const Bytes digital = BytesOf(p);
  ProfileToParamList(params, p);
  ParamListToProfile(params, p);
  EXPECT_EQ(BytesOf(p), digital);
}

}  // namespace
}  // namespace qv
