// GetStat answers of each form and the value text.
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>

#include "engine/parse_stat.h"
#include "parse_test_support.h"

namespace qv {
namespace {

using parse_test::ParseFixture;
using parse_test::Wire;

struct ParseStat : ParseFixture {
  const QVDRV_Stat_t& stat = device.Stat;
  // The form depends on the device type and firmware in the context, so Model has to be called
  // before this.
  const uint8_t* Run(const Wire& w) { return ParseGetStat(w.Data(), w.Size(), device, ctx->DevType); }
};

// "ошибка декодирования" and " (прошлые данные)" in Windows-1251.
const std::string kDecodeError = "\xEE\xF8\xE8\xE1\xEA\xE0 \xE4\xE5\xEA\xEE\xE4\xE8\xF0\xEE\xE2\xE0\xED\xE8\xFF";
const std::string kOldData = " (\xEF\xF0\xEE\xF8\xEB\xFB\xE5 \xE4\xE0\xED\xED\xFB\xE5)";

// The 16-bit counters, in the order of the type 0 form.
struct Counter {
  const char* name;
  uint16_t QVDRV_Stat_t::*field;
};
// The order matters: expected values are matched to these rows by index, and the names serve only
// to label a failure.
const Counter kCounters[] = {{"SmsIn", &QVDRV_Stat_t::SmsIn},          {"SmsDecoded", &QVDRV_Stat_t::SmsDecoded},
                             {"SmsOut", &QVDRV_Stat_t::SmsOut},        {"PowerOns", &QVDRV_Stat_t::PowerOns},
                             {"Resets", &QVDRV_Stat_t::Resets},        {"SimChanges", &QVDRV_Stat_t::SimChanges},
                             {"AuthErrors", &QVDRV_Stat_t::AuthErrors}};

void ExpectCounters(const QVDRV_Stat_t& stat, const std::array<uint16_t, std::size(kCounters)>& expected) {
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(stat.*kCounters[i].field, expected[i]) << kCounters[i].name;
}

// Status 0 gives the plain value, 1 adds the note on old data, and other codes give the error text
// without a number. The sign has to be written separately: -5 has a whole part of 0, which would
// lose it. -8388608 is the lowest signed 24-bit value.
TEST(StatValueText, HundredthsWithTheirSign) {
  const struct {
    uint8_t status;
    int32_t value;
    std::string text;
  } cases[] = {
      {0, -5, "-0,05"},       {0, 12345, "123,45"},   {0, -12345, "-123,45"},
      {0, 0, "0,00"},         {0, -100, "-1,00"},     {1, 705, "7,05" + kOldData},
      {2, 705, kDecodeError}, {255, 0, kDecodeError}, {0, -8388608, "-83886,08"},
  };
  for (const auto& c : cases) {
    char text[32];
    StatValueText(text, c.status, c.value);
    EXPECT_EQ(std::string(text), c.text) << c.value;
  }
}

TEST_F(ParseStat, Type0Form) {
  Model(0, 104);
  Wire w;
  // Seven 16-bit counters and three 32-bit words give the length 26; the two leading bytes bring
  // the item to 28.
  w.U8(0).U8(26).Be16(1).Be16(2).Be16(3).Be16(4).Be16(5).Be16(6).Be16(7).Be32(3000).Be32(40000).Be32(50000);
  EXPECT_EQ(Run(w), w.Data() + 28);
  ExpectCounters(stat, {1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(stat.RunTime, 3000u);  // already in half-minutes
  EXPECT_EQ(stat.GprsIn, 40000u);
  EXPECT_EQ(stat.GprsOut, 50000u);
}

TEST_F(ParseStat, WiFiForm) {
  Model(6, 108);
  Wire w;
  // The first byte is 7 and would be a refusal in the forms with a status. Here the words come
  // first, and only two counters follow.
  w.U8(7).U8(16).Be32(3000).Be32(40000).Be32(50000).Be16(9).Be16(8);
  EXPECT_EQ(Run(w), w.Data() + 18);
  EXPECT_EQ(stat.RunTime, 3000u);
  EXPECT_EQ(stat.GprsOut, 50000u);
  EXPECT_EQ(stat.PowerOns, 9);
  EXPECT_EQ(stat.AuthErrors, 8);
  EXPECT_EQ(device.RefusedMask, 0u);  // no status byte on this form
}

Wire SecondsForm(uint8_t status, bool withValue, int32_t value) {
  Wire w;
  // The length covers three words and six counters, 24 bytes, plus 4 when the value with its own
  // status byte is present.
  w.U8(status).U8(withValue ? 28 : 24).Be32(3600).Be32(1000).Be32(2000);
  w.Be16(11).Be16(12).Be16(13).Be16(14).Be16(15).Be16(16);
  // The value travels as 24-bit two's complement: -250 is sent as 0xFFFF06 and must be
  // sign-extended by the parser.
  if (withValue) w.U8(0).Be24(uint32_t(value) & 0xFFFFFF);
  return w;
}

TEST_F(ParseStat, SecondsFormsWithAndWithoutTheValue) {
  const struct {
    uint8_t devType;
    uint32_t fw;
    bool value;
  } cases[] = {{3, 102, false}, {4, 110, true}, {5, 102, true}, {7, 100, true}, {8, 100, false}};
  for (const auto& c : cases) {
    Model(c.devType, c.fw);
    device.Stat = QVDRV_Stat_t{};
    // These forms have no place for Resets, so the 99 must become 0, the fifth expected counter
    // below.
    device.Stat.Resets = 99;
    // Type 7 gets a first byte of 5 to show that it is not taken as a status.
    const Wire w = SecondsForm(c.devType == 7 ? 5 : 0, c.value, -250);
    EXPECT_EQ(Run(w), w.Data() + w.Size()) << int(c.devType);
    EXPECT_EQ(w.Size(), c.value ? 30u : 26u);
    // RunTime is kept in half-minutes, so seconds are divided by 30: 3600 / 30 = 120.
    EXPECT_EQ(stat.RunTime, 120u) << int(c.devType);  // 3600 s
    EXPECT_EQ(stat.GprsIn, 1000u);
    ExpectCounters(stat, {11, 12, 13, 14, 0, 15, 16});
    EXPECT_EQ(std::string(stat.ValueText), c.value ? "-2,50" : "") << int(c.devType);
  }
}

TEST_F(ParseStat, ShortOrRefused) {
  Model(5, 104);
  Wire w = SecondsForm(0, true, 1);
  // One byte short of 30, and no field is written.
  EXPECT_EQ(ParseGetStat(w.Data(), 29, device, 5), nullptr);
  EXPECT_EQ(stat.RunTime, 0u);
  // The length byte is checked against the packet: 40 bytes are announced while 28 follow it.
  w[1] = 40;  // announces more than there is
  EXPECT_EQ(Run(w), nullptr);
  EXPECT_EQ(ParseGetStat(w.Data(), 1, device, 5), nullptr);

  Wire refused;
  refused.U8(2).U8(3).Fill(3, 0);
  // A refused item is stepped over by its own length, 2 + 3 = 5 bytes, whatever the form would
  // need.
  EXPECT_EQ(Run(refused), refused.Data() + 5);
  EXPECT_EQ(device.RefusedMask, kGetStatRefused);
  Model(7, 100);  // no status byte: status 2 is no refusal, but the form is short
  device.RefusedMask = 0;
  EXPECT_EQ(Run(refused), nullptr);
  EXPECT_EQ(device.RefusedMask, 0u);
}

}  // namespace
}  // namespace qv
