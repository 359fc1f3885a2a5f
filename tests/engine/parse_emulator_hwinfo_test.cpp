// Hardware information of every model from the emulated controller: the
// engine's decoders read what the controller's encoders wrote.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "emulator_link.h"
#include "engine/win1251_text.h"

namespace qv {
namespace {

using emu::Variant;
using test::EmulatorLink;
using test::Model;

// Serves both as the request and as the expected result: Exchange should hand back the bits that
// were asked for.
constexpr uint32_t kGetHwInfo = 0x80;

// Values shared by every row of the table; a row's tweak changes only what its model needs. The
// angles are whole minutes, 45 and 30, so they survive the packing into degrees and minutes
// without rounding and can be compared as doubles.
emu::HwState CommonState() {
  emu::HwState s;
  s.buildSeconds = 86400;  // 2001-07-29
  s.fix.seconds = 2 * 86400;
  s.fix.latitude = 55.75;
  s.fix.longitude = -37.5;
  s.fix.altitude = -256;
  s.fix.courseHalf = 45;
  s.fix.speed = 33;
  s.fix.satellites = 0x79;
  s.rcvLevelByte = 0x85;
  s.rcvWord = 2 << 5;  // receiver code 2
  s.signalLevel = 20;
  s.berCode = 7;
  s.moduleCode = 8;
  s.moduleNumber = "356789012345678";
  s.rfidState = 3;
  s.rfidCard = 0x1234ABCD;
  s.rfidCardLen = 4;
  s.counterModes = 0xE4;
  s.counters = {1000, 2000, 3000, 4000};
  return s;
}

// One row per model and firmware. The plain fields are checked for each row by the test's loop;
// check adds what is special to the layout. tweak may be null, but check is called without a test
// and has to be present.
struct HwModel {
  uint8_t devType;
  uint32_t fw;
  Variant variant;
  uint32_t modelLimit;
  const char* moduleName;
  bool counters;
  std::function<void(emu::HwState&)> tweak;
  std::function<void(const QVDRV_HwInfo_t&)> check;
};

// W1251 turns the literal into the single-byte codes that the decoder writes, so the comparison
// does not depend on how this source is encoded. The card number 0x1234ABCD appears as upper-case
// hex.
const std::string kCard = W1251<"Карта: 1234ABCD">();
const std::string kCh4706 = W1251<"GPS+ГЛОНАСС (CH4706) ">();

// The controller state has 0x79 satellites in every case. Pass false for a layout that does not
// send the byte, as with type 0; both counts must then be 0.
void ExpectFix(const QVDRV_HwInfo_t& hw, bool satellites) {
  EXPECT_EQ(hw.NavTime.Day, 30);
  EXPECT_DOUBLE_EQ(hw.Latitude, 55.75);
  EXPECT_DOUBLE_EQ(hw.Longitude, -37.5);
  EXPECT_EQ(hw.NavAltitude, -256);
  EXPECT_EQ(hw.NavCourse, 90);
  EXPECT_EQ(hw.NavSpeed, 33);
  EXPECT_EQ(hw.NavSatsA, satellites ? 7 : 0);
  EXPECT_EQ(hw.NavSatsB, satellites ? 9 : 0);
}

// Several rows share a device type because the layout changes with the firmware or the variant. A
// new row needs the firmware, limit and module name that the decoder should report.
const HwModel kModels[] = {
    {0, 104, Variant::Plain, 0, "Q2686 v313.39", false,
     [](emu::HwState& s) {
       s.gsmModel = 0xDC;
       s.gsmVersion = 31339;
       s.moduleNumber2 = "89701020304050607012";
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_STREQ(hw.ModuleNumber2, "89701020304050607012");
       // The common state has a card, but this layout has no RFID block, so the text must stay
       // empty.
       EXPECT_EQ(hw.RfidText[0], 0);
       ExpectFix(hw, false);
     }},
    {3, 114, Variant::Plain, 300, "M95AR01A05", false, nullptr,
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(std::string(hw.RfidText), kCard);
       ExpectFix(hw, true);
     }},
    {4, 202, Variant::Plain, 288, "M95AR01A05", true, nullptr,
     [](const QVDRV_HwInfo_t& hw) { EXPECT_EQ(std::string(hw.RfidText), kCard); }},
    {4, 207, Variant::Plain, 288, "M95AR01A05", true, nullptr,
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(std::string(hw.RfidText), kCard);
       EXPECT_EQ(hw.RfidCardLen, 4);
     }},
    {5, 102, Variant::Plain, 360, "M95AR01A05", true, nullptr,
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(std::string(hw.SdResultText), W1251<"Программно не поддерживается">());
       // Firmware 102 sends no second read pointer; the write pointer takes its place, so nothing
       // counts as unread there.
       EXPECT_EQ(hw.RingRead2, hw.RingWrite);
     }},
    {5, 104, Variant::Plain, 360, "M95AR01A05", true, [](emu::HwState& s) { s.sdResult = 3; },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(std::string(hw.SdResultText), W1251<"ДИСК НЕ ГОТОВ">());
       EXPECT_EQ(hw.SdState, 0);
       EXPECT_EQ(std::string(hw.Camera1Text), W1251<"Не обнаружена. Ожидание">());
       ExpectFix(hw, true);
     }},
    {5, 211, Variant::Plain, 360, "M95AR01A05", true,
     [](emu::HwState& s) {
       s.temperatures = {-3, 25, 0, 0, 0, 0, 0, 0};
       // Sixteenths add to the size of the whole degrees: -3 with 8/16 is -3.5, and 25 with 4/16
       // is 25.25.
       s.sixteenths = {8, 4, 0, 0, 0, 0, 0, 0};
       s.extValue9 = 0xA1B2C3D4;
       s.gsmValues = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
       // 9 << 5 is 0x120 and needs the two-byte receiver field. It replaces the common receiver
       // code, so the loop leaves this firmware out of its name check.
       s.rcvWord = 9 << 5;
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_FLOAT_EQ(hw.Temperatures[0], -3.5f);
       EXPECT_FLOAT_EQ(hw.Temperatures[1], 25.25f);
       EXPECT_EQ(hw.ExtValue9, 0xA1B2C3D4u);
       // The seven bytes are read as a word, a byte and two words: 0x1122, 0x33, 0x4455 and
       // 0x6677.
       EXPECT_EQ(hw.GsmValue1, 0x1122);
       EXPECT_EQ(hw.GsmValue4, 0x6677);
       EXPECT_EQ(std::string(hw.RcvName), W1251<"GPS+ГЛОНАСС (NEO G7A)">());
     }},
    {5, 104, Variant::Variant9, 100, "07d2_9602_B04_RAW09", false,
     [](emu::HwState& s) {
       s.moduleCode = 1;
       s.receiverByte = 0x40;
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(std::string(hw.RcvName), W1251<"GPS+ГЛОНАСС (QTL_L86)">());
       EXPECT_EQ(hw.Signal, 20);  // the byte as it came
       ExpectFix(hw, true);
     }},
    {5, 300, Variant::Variant10, 0, "07d2_9602_B04_RAW09", false,
     [](emu::HwState& s) {
       s.moduleCode = 1;
       s.type10Byte = 0x5C;
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(hw.Type10Byte, 0x5C);
       EXPECT_EQ(hw.Signal, 20);
       ExpectFix(hw, true);
     }},
    {5, 301, Variant::Variant10, 0, "UG95ENAR01A09E1G", false,
     [](emu::HwState& s) {
       s.moduleCode = 2;
       s.moduleCode2 = 4;
       s.type10Bits = 0x19;  // bits 0, 3, 4
       s.modemByte = 0x42;
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_STREQ(hw.ModuleName2, "07d2_9603_B04_RAW0C");
       // Converted from code 20 as 113 - 2 * 20 = 73, where the firmware 300 row gets the plain
       // 20.
       EXPECT_EQ(hw.Signal, 73);
       EXPECT_EQ(hw.ModemByte, 0x42);
       const uint8_t bits[5] = {1, 1, 1, 0, 0};
       EXPECT_EQ(0, std::memcmp(hw.Type10Bits, bits, 5));
     }},
    {6, 108, Variant::Plain, 360, "ESP_A1100_S154_1", true,
     [](emu::HwState& s) {
       s.moduleCode = 4;
       s.wifiSuffix = true;
       s.wifiMac = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
       s.networks = {{"Depot-AP", {1, 2, 3, 4, 5, 6}, 55, 6}, {"Yard", {7, 8, 9, 10, 11, 12}, 80, 11}};
       s.wifiFlags = 0x11;
       // Network numbers start behind 241, so 242 is shown as access point 1. The level 55 is sent
       // without its sign and shown as -55 dBm.
       s.wifiNetwork = 242;
       s.wifiLevel = 55;
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(hw.WifiCount, 2);
       EXPECT_STREQ(hw.WifiSsids[0], "Depot-AP");
       EXPECT_STREQ(hw.WifiSsids[1], "Yard");
       EXPECT_EQ(hw.WifiBssids[1][5], 12);
       EXPECT_EQ(hw.WifiChannels[1], 11);
       EXPECT_EQ(hw.WifiMac[5], 0x55);
       EXPECT_EQ(std::string(hw.WifiLinkText), W1251<"Да. Сеть: ТД 1">());
       EXPECT_EQ(std::string(hw.WifiSignalText), W1251<" -55 dBm (хороший)">());
       EXPECT_EQ(std::string(hw.WifiConnText), W1251<"Установлено                 ">());
       EXPECT_EQ(std::string(hw.RfidText), kCard);
       ExpectFix(hw, true);
     }},
    {7, 101, Variant::Plain, 0, "M95AR01A05", true,
     [](emu::HwState& s) {
       // The last value has its top bit set: the decoder must split 0x8008 into the value 8 and
       // bit 7 of Values15Top, which is 0x80.
       s.values15 = {1, 2, 3, 4, 5, 6, 7, 0x8008};
       s.values24 = {10, 20, 30, 40, 50, 60, 70, 80};
     },
     [](const QVDRV_HwInfo_t& hw) {
       EXPECT_EQ(hw.Values15[7], 8u);
       EXPECT_EQ(hw.Values15Top, 0x80);
       EXPECT_EQ(hw.Values24[7], 80u);
       EXPECT_EQ(std::string(hw.RfidText), kCard);
       ExpectFix(hw, true);
     }},
};

// Runs each table row through a fresh link and controller, so nothing carries over between models.
// The tweak has to be applied before the link is built from the configuration, and the connection
// must stand before the exchange. The trace names type, firmware and variant of a failing row.
TEST(EmulatorHwInfo, EveryModelDecodesWhatTheControllerSends) {
  for (const HwModel& m : kModels) {
    SCOPED_TRACE(std::to_string(m.devType) + "/" + std::to_string(m.fw) + "/" + std::to_string(int(m.variant)));
    emu::EmulatorConfig config = Model(m.devType, m.fw, m.variant);
    config.hw = CommonState();
    // An empty std::function throws when called, and some rows pass nullptr.
    if (m.tweak) m.tweak(config.hw);
    EmulatorLink link(config);
    ASSERT_TRUE(link.Connect());
    for (int i = 0; i < 10; ++i) link.controller->RecordPoint({});
    // Ten points recorded and three acknowledged put the read pointer at 3 and the write pointer
    // at 10, which leaves 7 unread.
    link.controller->Ring().Acknowledge(3);

    ASSERT_EQ(link.Exchange(kGetHwInfo), kGetHwInfo) << link.log;
    const QVDRV_HwInfo_t& hw = link.Device().HwInfo;
    EXPECT_EQ(hw.FwVersion, m.fw);
    EXPECT_EQ(hw.BuildDate.Day, 29);
    EXPECT_EQ(hw.BuildDate.Month, 7);
    EXPECT_EQ(hw.RingRead, 3u);
    EXPECT_EQ(hw.RingWrite, 10u);
    EXPECT_EQ(hw.UnreadCount, 7);
    EXPECT_EQ(hw.ModelLimit, m.modelLimit);
    EXPECT_STREQ(hw.ModuleName, m.moduleName);
    if (m.devType != 6) {  // the WiFi model has no GSM module
      EXPECT_STREQ(hw.ModuleNumber, "356789012345678");
    }
    EXPECT_EQ(hw.RcvLevel, 5);
    EXPECT_EQ(hw.RcvBits & 1, 1);
    // The WiFi model and the two variants report receiver and signal in their own ways, so their
    // rows test these in check instead. For the others, code 20 gives 73 and error rate code 7
    // gives 18.1.
    if (m.devType != 6 && (m.devType != 5 || m.variant == Variant::Plain)) {
      if (m.fw != 211) {
        EXPECT_EQ(std::string(hw.RcvName), kCh4706);
      }
      EXPECT_EQ(hw.Signal, 73);
      EXPECT_FLOAT_EQ(hw.BitErrorRate, 18.1f);
    }
    if (m.counters) {
      EXPECT_EQ(hw.Counters[3], 4000u);
      EXPECT_EQ(hw.CounterModes[0], 3);
    }
    m.check(hw);
    // A refused item would be skipped and leave HwInfo as it was, so this confirms that the values
    // above were really decoded.
    EXPECT_EQ(link.Device().RefusedMask, 0u);
  }
}

// Two exchanges over one link, with the controller changed in between: the second answer has to
// carry the new values, not those the link was configured with.
TEST(EmulatorHwInfo, TheStateFollowsTheController) {
  emu::EmulatorConfig config = Model(5, 207);
  config.hw = CommonState();
  EmulatorLink link(config);
  ASSERT_TRUE(link.Connect());
  ASSERT_EQ(link.Exchange(kGetHwInfo), kGetHwInfo);
  EXPECT_EQ(link.Device().HwInfo.UnreadCount, 0);

  link.controller->Hw().fix.latitude = -12.25;
  link.controller->Hw().rfidState = 1;
  for (int i = 0; i < 4; ++i) link.controller->RecordPoint({});
  // The Qry answer follows the hardware item in the walk, so its bit comes back only if the
  // decoder stopped at the right byte.
  ASSERT_EQ(link.Exchange(kGetHwInfo | 0x2000000), kGetHwInfo | 0x2000000);  // with a Qry behind it
  const QVDRV_HwInfo_t& hw = link.Device().HwInfo;
  EXPECT_DOUBLE_EQ(hw.Latitude, -12.25);
  EXPECT_EQ(std::string(hw.RfidText), W1251<"Считыватель обнаружен">());
  EXPECT_EQ(hw.UnreadCount, 4);
  // Nothing has been acknowledged, so both read pointers are still at the start and both counts
  // are 4.
  EXPECT_EQ(hw.UnreadCount2, 4);
}

}  // namespace
}  // namespace qv
