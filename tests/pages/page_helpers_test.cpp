// The loaded-value rule of the page helpers and typed numbers checked
// against a field's range.
#include <gtest/gtest.h>

#include <string>

#include "pages/page_helpers.h"

namespace qv {
namespace {

// Checks that a number the user did not edit survives a load and a save. The load pairs the stored
// value with the text it shows; the save hands the stored value back while the text is still the
// same and converts the text otherwise. Typed numbers are then checked against the range of their
// field, where a misfit is refused.
TEST(LoadedValues, AnUntouchedSpeedKeepsEveryStoredValue) {
  // Without the rule about half of the values drift: 54 -> 100 km/h -> 53.
  ASSERT_EQ(KmhToStoredSpeed(StoredSpeedToKmh(54)), 53);
  for (double factor : {kKnotKmh, kOldestModelKnotKmh}) {
    for (int stored = 0; stored <= 255; ++stored) {
      const LoadedSpeed loaded = SpeedForEdit(stored, factor);
      EXPECT_EQ(loaded.text, std::to_string(StoredSpeedToKmh(stored, factor)));
      EXPECT_EQ(SpeedFromEdit(loaded, loaded.text, factor), stored) << stored << " " << factor;
    }
  }
}

// Showing rounds and storing cuts: 10 knots are 18.52 km/h and show as 19, while 100 km/h are
// 53.99 knots and are stored as 53, which the next load shows as 98.
TEST(LoadedValues, ATypedSpeedConvertsAndTheNextLoadShowsItsValue) {
  const LoadedSpeed loaded = SpeedForEdit(10);  // "19"
  EXPECT_EQ(SpeedFromEdit(loaded, "100"), 53);
  EXPECT_EQ(SpeedForEdit(53).text, "98");
  EXPECT_EQ(SpeedFromEdit(loaded, "1852"), 1000);
  EXPECT_EQ(SpeedFromEdit(loaded, ""), 0);
  // Typing the loaded text again is leaving it as loaded.
  EXPECT_EQ(SpeedFromEdit(SpeedForEdit(54), "100"), 54);
  // Before any load every text converts.
  EXPECT_EQ(SpeedFromEdit(LoadedSpeed{}, "0"), 0);
  EXPECT_EQ(SpeedFromEdit(LoadedSpeed{}, "100"), 53);
}

TEST(LoadedValues, ShowsLoadedComparesTheWholeText) {
  const LoadedValue<double> level = Loaded(100.0, std::string("1.0"));
  EXPECT_TRUE(ShowsLoaded(level, "1.0"));
  EXPECT_FALSE(ShowsLoaded(level, "1.00"));
  EXPECT_FALSE(ShowsLoaded(level, ""));
  // A value that was not loaded does not match even an empty text, so an emptied field still
  // converts.
  EXPECT_FALSE(ShowsLoaded(LoadedValue<double>{}, ""));
}

TEST(TypedNumbers, ANumberOutsideItsFieldIsRefusedNotCut) {
  struct Case {
    const char* text;
    long long min, max;
    bool fits;
    long long value;
  } cases[] = {
      {"127", 0, 127, true, 127},
      {"128", 0, 127, false, -1},
      {"200", 0, 127, false, -1},
      {"", 0, 127, true, 0},
      {"12ab", 0, 127, true, 12},
      {"-1", 0, 127, false, -1},
      {"32767", 0, 32767, true, 32767},
      {"32768", 0, 32767, false, -1},
      {"2147483647", INT32_MIN, INT32_MAX, true, 2147483647},
      {"2147483648", INT32_MIN, INT32_MAX, false, -1},
      {"-2147483648", INT32_MIN, INT32_MAX, true, -2147483648LL},
      {"99999999999999999999999", INT32_MIN, INT32_MAX, false, -1},
      {"  +42", 0, 100, true, 42},
  };
  for (const auto& c : cases) {
    // A refusal must leave this -1 untouched. For the text "-1" both outcomes would look alike, so
    // the returned flag decides.
    long long value = -1;
    EXPECT_EQ(TypedNumberIn(c.text, c.min, c.max, value), c.fits) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
}  // namespace qv
