/*
 * Pins the text form of the server settings, which is mode, host, port and second port between
 * commas, and the quote-aware splitter used for such lists. Text that does not split into exactly
 * four fields is no error: it gives the default numbers with an empty host, not the default host.
 */
#include <gtest/gtest.h>

#include <climits>

#include "link/server_settings.h"
#include "link/split_quoted.h"

namespace qv {
namespace {

void ExpectFields(const QvSetupInfo& info, int32_t mode, const std::string& host, int32_t port, int32_t port2) {
  EXPECT_EQ(info.mode, mode);
  EXPECT_EQ(info.GetHost(), host);
  EXPECT_EQ(info.port, port);
  EXPECT_EQ(info.port2, port2);
}

TEST(QvSetupInfo, DefaultsAndTheirTextForm) {
  const QvSetupInfo info;
  ExpectFields(info, 0, "localhost", 19000, 20200);
  EXPECT_EQ(info.ToString(), "0,localhost,19000,20200");
  ExpectFields(QvSetupInfo(info.ToString()), 0, "localhost", 19000, 20200);
}

TEST(QvSetupInfo, TextFormRoundTrips) {
  const QvSetupInfo cases[] = {
      {1, 19001, 20201, "192.168.1.5"},
      {2, 5000, 6000, "tracker-server.example"},
      {1, 7, 8, "\"host,with,commas\""},
      {-3, -1, 0, "h"},
  };
  // The quoted host keeps its quotes in both directions; without them its commas would split it
  // into extra fields.
  for (const auto& original : cases) {
    const std::string text = original.ToString();
    const QvSetupInfo read(text);
    ExpectFields(read, original.mode, original.GetHost(), original.port, original.port2);
    EXPECT_EQ(read.ToString(), text);
  }
  EXPECT_EQ(QvSetupInfo(1, 7, 8, "\"a,b\"").ToString(), "1,\"a,b\",7,8");
}

TEST(QvSetupInfo, TextOfAnotherShapeGivesAnEmptyHostAndTheDefaults) {
  const char* cases[] = {
      "",
      "0",
      "1,host,2",
      "0,,19000,20200",  // the empty host ends the split after one token
      "1,h,2,3,4",       // five fields
      "1,\"h,2,3",       // an open quote swallows the rest
      ",1,h,2,3",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    ExpectFields(QvSetupInfo(text), 0, "", 19000, 20200);
  }
  // This text does not read back: the split stops at the empty host, leaving one token, so mode 1
  // would return as 0.
  EXPECT_EQ(QvSetupInfo(1, 19000, 20200, "").ToString(), "1,,19000,20200");
}

TEST(QvSetupInfo, NumbersReadAsTheirLeadingDigits) {
  ExpectFields(QvSetupInfo("2,h,123abc,xyz"), 2, "h", 123, 0);
  ExpectFields(QvSetupInfo(" +1,h, -5,\t7"), 1, "h", -5, 7);
  // Values past either end of the 32-bit range are clamped, not wrapped.
  ExpectFields(QvSetupInfo("1,h,99999999999,-99999999999"), 1, "h", INT32_MAX, INT32_MIN);
  ExpectFields(QvSetupInfo("1,h,2,3,"), 1, "h", 2, 3);  // a trailing comma ends the list
  EXPECT_EQ(LeadingNumber("-2147483648"), INT32_MIN);
  EXPECT_EQ(LeadingNumber("2147483647"), INT32_MAX);
  EXPECT_EQ(LeadingNumber("- 5"), 0);
  EXPECT_EQ(LeadingNumber(""), 0);
}

TEST(QvSetupInfo, CopiesAreIndependent) {
  QvSetupInfo a(2, 1, 2, "first");
  QvSetupInfo b = a;
  b = QvSetupInfo(1, 3, 4, "second");
  ExpectFields(a, 2, "first", 1, 2);
  ExpectFields(b, 1, "second", 3, 4);
}

TEST(QvSetupInfo, SplitQuotedKeepsQuotesAndStopsAtAnEmptyField) {
  using V = std::vector<std::string>;
  EXPECT_EQ(SplitQuoted("a,b,c", ','), (V{"a", "b", "c"}));
  EXPECT_EQ(SplitQuoted("a,\"b,c\",d", ','), (V{"a", "\"b,c\"", "d"}));
  // A quote opening in mid-field also shields the separator, so the ';' between x and y does not
  // split.
  EXPECT_EQ(SplitQuoted("a\"x;y\"z;q", ';'), (V{"a\"x;y\"z", "q"}));
  EXPECT_EQ(SplitQuoted("a,,c", ','), (V{"a"}));
  EXPECT_EQ(SplitQuoted(",a", ','), V{});
  EXPECT_EQ(SplitQuoted("", ','), V{});
  // Two quotes are a field of length 2, not an empty one, so the split does not stop.
  EXPECT_EQ(SplitQuoted("\"\"", ','), (V{"\"\""}));
}

}  // namespace
}  // namespace qv
