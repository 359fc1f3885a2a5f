// The JSON texts of script calls read back as the numbers and texts they
// were made from.
#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "platform/webview/script_json.h"
#include "platform/webview/web_browser.h"

namespace {

// As the page gets it: the script goes to the page as a QString.
QJsonValue ReadBack(const std::string& json) {
  QJsonParseError error{};
  // The value goes inside an array because a QJsonDocument holds an array or an object at its top,
  // not a bare number or text.
  const QByteArray text = QString::fromStdString("[" + json + "]").toUtf8();
  const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << json;
  return doc.array().at(0);
}

TEST(ScriptJson, NumbersReadBackExactly) {
  // The comparison is exact, so too few digits would fail: 5e-324 is the smallest double above
  // zero, and -179.99999999999997 must not round to -180.
  for (const double value : {0.0, 1.0, -70.25, 0.1, 55.123456789012, -179.99999999999997, 1e-300, 5e-324, 1e21,
                             std::numeric_limits<double>::max(), -std::numeric_limits<double>::min()}) {
    std::string json;
    platform::AppendJsonNumber(json, value);
    EXPECT_EQ(ReadBack(json).toDouble(), value) << json;
  }
  // JSON has no text for a NaN or an infinity, so these become null.
  for (const double value : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    std::string json;
    platform::AppendJsonNumber(json, value);
    EXPECT_EQ(json, "null");
  }
  for (const int value : {0, -1, 32, INT_MAX, INT_MIN}) {
    std::string json;
    platform::AppendJsonInt(json, value);
    EXPECT_EQ(ReadBack(json).toInteger(), value) << json;
  }
}

TEST(ScriptJson, TextsReadBackCharacterForCharacter) {
  // The zero byte is appended as a char, because a literal passed to std::string would end at it.
  const std::string texts[] = {"",
                               "plain",
                               "\"quoted\" and \\back\\slashed\\",
                               "lines\n\r\ttabs\b\f",
                               std::string("\x01\x1f\x7f zero:") + '\0' + "end",
                               "Время: 255 км/ч \xE2\x80\xA8 \xF0\x9F\x9A\x9A",
                               "'); x = null; ('</script>",
                               "broken \xE2\"\xFF\\"};
  for (const std::string& text : texts) {
    std::string json;
    platform::AppendJsonText(json, text);
    // Bytes that are not UTF-8 become U+FFFD and take nothing after them along.
    EXPECT_EQ(ReadBack(json).toString(), QString::fromStdString(text)) << json;
    // Where char is signed, the bytes of multibyte UTF-8 are negative; c >= 0 leaves them out of
    // the check.
    for (const char c : json) EXPECT_FALSE(c >= 0 && c < 0x20) << json;  // no raw control character
  }
}

TEST(ScriptJson, CallTextCarriesTheNameAndEveryKindOfArgument) {
  const std::string script = platform::ScriptCallText(
      "Add\"Marker", {1.5, 32, std::string("a\"b"), platform::ScriptJson{"[[1,2],{\"k\":3}]"}});
  // Only the end of the script is compared, so the code before the argument list may change
  // freely.
  const std::string args = "(\"Add\\\"Marker\",[1.5,32,\"a\\\"b\",[[1,2],{\"k\":3}]])";
  // Without this stop a shorter script would make the unsigned subtraction below wrap.
  ASSERT_GE(script.size(), args.size());
  EXPECT_EQ(script.substr(script.size() - args.size()), args);
  // A call without arguments still passes an array, an empty one.
  const std::string none = platform::ScriptCallText("F", {});
  const std::string noArgs = "(\"F\",[])";
  ASSERT_GE(none.size(), noArgs.size());
  EXPECT_EQ(none.substr(none.size() - noArgs.size()), noArgs);
}

}  // namespace
