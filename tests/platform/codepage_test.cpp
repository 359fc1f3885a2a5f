/*
 * Checks the conversions between UTF-8 and Windows-1251 in both directions, first against tables
 * of known pairs and then on input that has no counterpart. The single-byte lookup to UTF-16 is
 * compared with the string conversion for all 256 bytes, so the two cannot drift apart. The last
 * test is separate: it checks that starting the application leaves number formatting in the C
 * locale.
 */
#include <QString>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/codepage.h"

using namespace platform;

namespace {

struct Pair {
  const char* utf8;
  // Unsigned, so that values above 0x7F stay positive when passed to the byte lookup.
  unsigned char cp1251;
};

// From the Windows-1251 code chart.
const std::vector<Pair> kTypographic = {
    {"€", 0x88}, {"‚", 0x82}, {"„", 0x84}, {"…", 0x85},      {"†", 0x86}, {"‡", 0x87}, {"‰", 0x89},
    {"‹", 0x8B}, {"‘", 0x91}, {"’", 0x92}, {"“", 0x93},      {"”", 0x94}, {"•", 0x95}, {"–", 0x96},
    {"—", 0x97}, {"™", 0x99}, {"›", 0x9B}, {"\u00A0", 0xA0}, {"¤", 0xA4}, {"¦", 0xA6}, {"§", 0xA7},
    {"©", 0xA9}, {"«", 0xAB}, {"¬", 0xAC}, {"\u00AD", 0xAD}, {"®", 0xAE}, {"°", 0xB0}, {"±", 0xB1},
    {"µ", 0xB5}, {"¶", 0xB6}, {"·", 0xB7}, {"№", 0xB9},      {"»", 0xBB},
};

TEST(CodepageTest, EveryRussianLetterMapsBothWays) {
  const std::string upper = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";
  const std::string lower = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
  std::string bytes_upper, bytes_lower;
  // The 32 letters of each case are contiguous: А is 0xC0 and Я is 0xC0 + 31 = 0xDF, а is 0xE0 and
  // я is 0xFF.
  for (int i = 0; i < 32; ++i) {
    bytes_upper += static_cast<char>(0xC0 + i);
    bytes_lower += static_cast<char>(0xE0 + i);
  }
  EXPECT_EQ(Utf8ToCp1251(upper), bytes_upper);
  EXPECT_EQ(Utf8ToCp1251(lower), bytes_lower);
  EXPECT_EQ(Cp1251ToUtf8(bytes_upper), upper);
  EXPECT_EQ(Cp1251ToUtf8(bytes_lower), lower);
  // Ё and ё lie outside those runs, so the loop does not cover them.
  EXPECT_EQ(Utf8ToCp1251("Ёё"), "\xA8\xB8");
  EXPECT_EQ(Cp1251ToUtf8("\xA8\xB8"), "Ёё");
}

TEST(CodepageTest, TheTypographicCharactersOfTheCodePageMapBothWays) {
  for (const Pair& p : kTypographic) {
    SCOPED_TRACE(p.utf8);
    const std::string byte(1, static_cast<char>(p.cp1251));
    EXPECT_EQ(Utf8ToCp1251(p.utf8), byte);
    EXPECT_EQ(Cp1251ToUtf8(byte), p.utf8);
  }
}

TEST(CodepageTest, UnmappableInputHasADefinedResult) {
  EXPECT_EQ(Cp1251ToUtf8("a\x98z"), "a\uFFFDz");  // the one byte without a character
  EXPECT_EQ(Utf8ToCp1251("a日z"), "a?z");         // a character the code page lacks
  EXPECT_EQ(Utf8ToCp1251("a\xFF\xFEz"), "a??z");  // bytes that are no UTF-8
  EXPECT_EQ(Utf8ToCp1251("ab\xD0"), "ab?");       // a sequence cut off at the end
  EXPECT_EQ(Utf8ToCp1251("😀"), "?");              // one character, one mark
  // The explicit length keeps the text after the zero byte, which must not end the conversion.
  EXPECT_EQ(Utf8ToCp1251(std::string("a\0b", 3)), std::string("a\0b", 3));
  // Three bytes become five: two for each letter and one for the zero.
  EXPECT_EQ(Cp1251ToUtf8(std::string("\xC0\0\xFF", 3)), std::string("А\0я", 5));
  EXPECT_EQ(Utf8ToCp1251(""), "");
  std::string long_text(5000, 'x');
  // The only non-ASCII letter comes after 5000 others, so a result cut short would lose it.
  long_text += "Ж";
  EXPECT_EQ(Cp1251ToUtf8(Utf8ToCp1251(long_text)), long_text);
}

// The table gives what the chart and glibc's converter give, for every byte.
TEST(CodepageTest, TheUnitOfEachByteIsTheConvertersCharacter) {
  // Taking the front unit is enough because each character in the table fits in one UTF-16 unit.
  for (const Pair& p : kTypographic) EXPECT_EQ(Cp1251ToUtf16(p.cp1251), QString::fromUtf8(p.utf8).front()) << p.utf8;
  EXPECT_EQ(Cp1251ToUtf16(0xC0), u'А');
  EXPECT_EQ(Cp1251ToUtf16(0xFF), u'я');
  EXPECT_EQ(Cp1251ToUtf16(0x98), u'\uFFFD');
  for (int b = 0; b < 256; ++b) {
    const QString converted = QString::fromUtf8(Cp1251ToUtf8(std::string(1, static_cast<char>(b))));
    // Must be fatal, since front() needs a non-empty string. Byte 0 also has to give one unit, and
    // 0x98 gives the replacement character.
    ASSERT_EQ(converted.size(), 1) << b;
    EXPECT_EQ(Cp1251ToUtf16(static_cast<unsigned char>(b)), converted.front().unicode()) << b;
  }
}

TEST(ApplicationTest, NumbersKeepTheirPointUnderAnyLocale) {
  // On Unix, QApplication adopts the user's locale; with a decimal comma, snprintf would print 1,5
  // and atof would stop at the point in 2.25.
  platform::EnsureApplication();
  // A null locale argument only queries the setting and changes nothing.
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  EXPECT_STREQ(text, "1.5");
  EXPECT_DOUBLE_EQ(std::atof("2.25"), 2.25);
  EXPECT_EQ(QCoreApplication::applicationName(), "Quorvel-Setup");
}

}  // namespace
