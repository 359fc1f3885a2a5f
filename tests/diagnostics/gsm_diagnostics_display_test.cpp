// The live status display of the GSM diagnostics dialog, driven directly with
// a controller state (no manager, no worker): what each state shows, in which
// colour, and what the no-connection state leaves.
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "diagnostics/status_colours.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "offline_dialog_fixture.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

// Passes hand-made records to the dialog and reads the controls back at once. Without a worker no
// later status can overwrite what a test has set, so no waiting is needed.
class GsmDisplay : public OfflineDialogTest<CQV3TestDlg> {
 protected:
  void Show(const QVDRV_Device_t& device, uint8_t model = 5) { dialog_->ShowDevice(device, model); }
};

// One displayed state: the change to make to an answered record, the control to look at and what
// it must show. Id 0 stands for the window title, and the colour is left empty where a row makes
// no statement about it.
struct TextCase {
  const char* name;
  uint8_t model;
  std::function<void(QVDRV_Device_t&)> set;
  int id;
  const char* text;
  std::optional<COLORREF> colour;
};

// Several rows share one byte and differ by a few bits. In GsmBits1, 0x02 means a SIM is in, 0x0A
// a wrong PIN, 0x1A a required PUK and 0x1E a PIN that cannot be entered, so the more specific
// pattern has to win over the simple presence bit. 0x80 is a TCP error, but together with 0x40 it
// becomes a GPRS error.
TEST_F(GsmDisplay, EachStateShowsItsTextInItsColour) {
  // Most rows touch only the hardware block. This wraps such a function into one that takes the
  // whole device; the rows about statistics pass their own.
  const auto hw = [](auto f) { return [f](QVDRV_Device_t& d) { f(d.HwInfo); }; };
  // Raw bytes become volts by a scale per control and model: 195 gives 3.81 V on a single cell,
  // about 0.0195 V a count, while 200 on the two cells of model 3 gives 7.81 V, twice as much per
  // count. The supply uses 0.127 V a count, so 80 gives 10.16 V. The odometer changes to
  // kilometres above 1000 m, not at it. The flash code sits in the top three bits of its byte,
  // hence 6 << 5.
  const TextCase cases[] = {
      {"no signal value", 5, hw([](QVDRV_HwInfo_t& h) { h.Signal = 255; }), kSignalLevelText, "не определено", {}},
      {"signal", 5, hw([](QVDRV_HwInfo_t& h) { h.Signal = 61; }), kSignalLevelText, "-61 dBm", {}},
      {"no BER value", 5, hw([](QVDRV_HwInfo_t& h) { h.BitErrorRate = 255.0f; }), kBerText, "не определено", {}},
      {"BER", 5, hw([](QVDRV_HwInfo_t& h) { h.BitErrorRate = 0.57f; }), kBerText, "0.57 %", {}},
      {"speed knots and tenths", 5,
       hw([](QVDRV_HwInfo_t& h) {
         h.NavSpeed = 10;
         h.NavFlagsHigh = 5;
       }),
       kSpeedText, "5.67 км/ч", kRed},
      {"odometer 1000 m", 5, hw([](QVDRV_HwInfo_t& h) { h.ExtValue9 = 1000; }), kOdometerText, "1000 м", {}},
      {"odometer 1001 m", 5, hw([](QVDRV_HwInfo_t& h) { h.ExtValue9 = 1001; }), kOdometerText, "1.0 км", {}},
      {"no receiver variant", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvClass = 0; }), kAntennaText, "---", {}},
      {"antenna short", 5,
       hw([](QVDRV_HwInfo_t& h) {
         // A receiver class other than 0 is needed here; with 0 the antenna shows dashes, as in
         // the row before.
         h.RcvClass = 1;
         h.RcvBits = 0x04;
       }),
       kAntennaText, "КЗ", kAmber},
      {"antenna OK", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvClass = 1; }), kAntennaText, "ОК", kGreen},
      {"antenna absent", 5,
       hw([](QVDRV_HwInfo_t& h) {
         h.RcvClass = 1;
         // 0x04 alone is a short circuit; with 0x02 added the antenna counts as absent, and with
         // neither bit it is OK.
         h.RcvBits = 0x06;
       }),
       kAntennaText, "отсутствует", kRed},
      {"sensor shorted", 5, hw([](QVDRV_HwInfo_t& h) { h.Word2 = 1; }), kLls2AbsentText, "замыкание", {}},
      {"sensor missing", 5, hw([](QVDRV_HwInfo_t& h) { h.Word3 = 0; }), kLls3AbsentText, "отсутствует", {}},
      {"sensor answers", 5,
       hw([](QVDRV_HwInfo_t& h) {
         // Bit 0 says that sensor 1 answers, so its word is shown as a reading. For a silent
         // sensor the word tells the reason: 1 is a short circuit, 0 a missing sensor.
         h.StateBitsD = 0x01;
         h.Word1 = 812;
       }),
       kLls1Text, "812", {}},
      {"analog input", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[0] = 100; }), kAn1Text, "100 (0.98 В)", {}},
      {"single-cell battery 3.81 V", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[4] = 195; }), kBatteryText,
       "3.81 В", kAmber},
      {"single-cell battery low", 4, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[4] = 190; }), kBatteryText, "3.71 В",
       kRed},
      {"two-cell battery full", 3, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[4] = 200; }), kBatteryText, "7.81 В",
       kGreen},
      {"supply low", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[3] = 70; }), kSupplyText, "8.89 В", kRed},
      {"supply middle", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[3] = 80; }), kSupplyText, "10.16 В", kAmber},
      {"supply good", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[3] = 95; }), kSupplyText, "12.06 В", kGreen},
      {"ignition of GSM 5", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[5] = 100; }), kIgnitionText, "12.70 В", {}},
      {"ignition of GSM 4", 4, hw([](QVDRV_HwInfo_t& h) { h.StateBytes[5] = 100; }), kIgnitionText, "", {}},
      {"motion fault", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBitsC = 0x10; }), kMotionFaultText, "ошибка", {}},
      {"motion sensor kind", 5, hw([](QVDRV_HwInfo_t& h) { h.StateBitsC = 0x20; }), kMotionKindText, "(stm)", {}},
      {"no SIM", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0; }), kSimStateText, "Не установлена", kAmber},
      {"PIN cannot be entered", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x1E; }), kSimStateText,
       "Невозможно ввести PIN код", kRed},
      {"PUK", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x1A; }), kSimStateText, "Требуется PUK код", kRed},
      {"wrong PIN", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x0A; }), kSimStateText, "Неверный PIN код", kRed},
      {"SIM in", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x02; }), kSimStateText, "Установлена", kGreen},
      {"SIM 2", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x03; }), kSimSlotText, "SIM 2", {}},
      {"registered", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x20; }), kRegistrationText, "Зарегистрирован",
       kGreen},
      {"not registered", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0; }), kRegistrationText, "Не зарегистрирован",
       kRed},
      {"GPRS error", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0xC0; }), kTcpText, "Ошибка GPRS соединения", kRed},
      {"TCP error", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x80; }), kTcpText, "Ошибка TCP соединения", kRed},
      {"TCP up", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 0x01; }), kTcpText, "Установлено", kGreen},
      {"TCP down", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 0; }), kTcpText, "Не установлено", kAmber},
      {"no flash", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 0; }), kFlashText, "не обнаружена", kRed},
      {"flash 6", 5, hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 6 << 5; }), kFlashText, "OK (MX25L3233F)", kGreen},
      {"FRAM works", 5, hw([](QVDRV_HwInfo_t& h) { h.HwFlagBit = 1; }), kFramText, "ОК", kGreen},
      {"FRAM fails", 5, hw([](QVDRV_HwInfo_t& h) { h.HwFlagBit = 0; }), kFramText, "ошибка", kRed},
      {"SD error", 5, hw([](QVDRV_HwInfo_t& h) { h.SdState = 0; }), kSdText, "ERR", kRed},
      {"SD OK", 5, hw([](QVDRV_HwInfo_t& h) { h.SdState = 1; }), kSdText, "OK", kGreen},
      {"no SD", 5, hw([](QVDRV_HwInfo_t& h) { h.SdState = 2; }), kSdText, "---", kBlack},
      {"receiver powered", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvBits = 1; }), kReceiverPowerText, "включено", kGreen},
      {"receiver off", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvBits = 0; }), kReceiverPowerText, "выключено", kRed},
      {"receiver configured", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvBitsInv = 0xC0; }), kReceiverConfigText, "ОК",
       kGreen},
      {"receiver error", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvBitsInv = 0x2B; }), kReceiverConfigText,
       "Ошибка (2B)", kRed},
      {"south", 5, hw([](QVDRV_HwInfo_t& h) { h.Latitude = -33.5; }), kLatitudeText, "33.50000 ЮШ", {}},
      {"west", 5, hw([](QVDRV_HwInfo_t& h) { h.Longitude = -70.25; }), kLongitudeText, "70.25000 ЗД", {}},
      {"east", 5, hw([](QVDRV_HwInfo_t& h) { h.Longitude = 37.6; }), kLongitudeText, "37.60000 ВД", {}},
      {"fresh 3D", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x0D; }), kFixModeText, "3D", kGreen},
      {"fresh DGPS", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x1D; }), kFixModeText, "DGPS", kGreen},
      {"fresh 2D", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x05; }), kFixModeText, "2D", kAmber},
      {"stale", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x09; }), kFixAgeText, "cтарые", kRed},
      {"fresh", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x0D; }), kFixAgeText, "свежие", kGreen},
      {"receiver time", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x03; }), kTimeSourceText, "время GPS", kGreen},
      {"own timer", 5, hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x01; }), kDateText, "00.00.0000", kRed},
      {"satellites", 5,
       hw([](QVDRV_HwInfo_t& h) {
         h.NavSatsA = 7;
         h.NavSatsB = 5;
       }),
       kSatellitesText, "GPS=7, ГЛОНАСС=5", kRed},
      {"clock", 5, hw([](QVDRV_HwInfo_t& h) { h.ModelLimit = 360; }), kClockText, "36.0", {}},
      {"boot loader", 5, hw([](QVDRV_HwInfo_t& h) { h.VerPart3 = 1; }), kBootVersionText, "1", {}},
      {"frequency", 5, hw([](QVDRV_HwInfo_t& h) { h.Values15[2] = 250; }), kIn3FrequencyText, "250 Гц", {}},
      {"title with the receiver", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvClass = 2; }), 0,
       "Контроллер \"Quorvel\", исполнение \"GPS+ГЛОНАСС\", ID=0. Диагностика.", {}},
      {"title without the receiver leaves its part out", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvClass = 0; }), 0,
       "Контроллер \"Quorvel\", ID=0. Диагностика.", {}},
      {"title with an unknown receiver", 5, hw([](QVDRV_HwInfo_t& h) { h.RcvClass = 3; }), 0,
       "Контроллер \"Quorvel\", ID=0. Диагностика.", {}},
      {"run time", 5, [](QVDRV_Device_t& d) { d.Stat.RunTime = 2 * (60 * 26 + 7); }, kRunTimeText, "26ч.7м.", {}},
      {"traffic", 5,
       [](QVDRV_Device_t& d) {
         // Traffic is shown in whole units of 1024 and rounded down: 5000 / 1024 gives 4, and 1023
         // gives 0. The run time row above counts in half minutes, which is why 26 h 7 min is
         // doubled there.
         d.Stat.GprsIn = 5000;
         d.Stat.GprsOut = 1023;
       },
       kGprsTrafficText, "4/0", {}},
      {"balance", 5, [](QVDRV_Device_t& d) { std::strcpy(d.Stat.ValueText, "12.50 \xF0\xF3\xE1"); }, kBalanceText,
       "12.50 руб", {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from a new record, so only its own change is in effect. The dialog stays the
    // same, which means a row must also replace what the one before it left on screen.
    auto device = AnsweredDevice();
    c.set(*device);
    Show(*device, c.model);
    ExpectShows(read_, c.id, c.text, c.colour);
  }
}

TEST_F(GsmDisplay, AFuelSensorOnAnAnalogInputShowsWhetherItAnswersAndItsBarTheRawValue) {
  auto device = AnsweredDevice();
  QVDRV_Flags_t flags{};
  // Reading the profile into flags, changing two of them and writing back leaves the other
  // settings of the profile as they were.
  ProfileToFlags(flags, device->Profile);
  flags.Lls1 = 1;
  flags.Lls2 = 1;
  FlagsToProfile(flags, device->Profile);
  device->HwInfo.StateBytes[0] = 140;
  device->HwInfo.StateBytes[1] = 60;
  // Only the first sensor's bit is set, so inputs 1 and 2 show both outcomes side by side. Input 3
  // has no sensor and keeps its voltage label.
  device->HwInfo.StateBitsD = 0x01;
  Show(*device);
  EXPECT_EQ(read_.Text(kAn1Text), "140 (Ок)");
  EXPECT_EQ(read_.Text(kAn2Text), "60 (Ошибка)");
  EXPECT_EQ(read_.Text(kAn1Label), "LLS №1:");
  EXPECT_EQ(read_.Text(kAn3Label), "AN3 (0-2.5В):");
  EXPECT_EQ(dialog_->Indicators().Bar(kAn1Bar).value, 140);
  // The bar follows the raw byte even for the sensor in error; only the text tells that it does
  // not answer.
  EXPECT_EQ(dialog_->Indicators().Bar(kAn2Bar).value, 60);
}

// The gauge is checked through the state the dialog keeps and the function that turns volts and
// model into segments, without drawing anything.
TEST_F(GsmDisplay, TheBatteryGaugeFillsBySegmentsOfItsScale) {
  struct Case {
    uint8_t model;
    uint8_t raw;
    int segments;
    int colour;
  };
  // Single cell: 3.675 / 3.75 / 3.825 / 3.9 V; two cells: 7.35 / 7.5 / 7.65 / 7.8 V.
  const Case cases[] = {{5, 195, 2, 1}, {5, 188, 0, 0}, {4, 190, 1, 0}, {5, 198, 3, 2},
                        {5, 200, 4, 2}, {3, 195, 2, 1}, {3, 187, 0, 0}};
  // The single-cell rows follow 5 / 256 V a count: 188 is 3.672 V, just under the first limit, 190
  // is 3.711 V for one segment, 195 is 3.809 V for two, 198 is 3.867 V for three and 200 is 3.906
  // V for four. Model 3 has double the scale, so 195 is 7.617 V and again two segments.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.model) << " " << int(c.raw));
    auto device = AnsweredDevice();
    device->HwInfo.StateBytes[4] = c.raw;
    Show(*device, c.model);
    const GaugeState gauge = dialog_->Indicators().Gauge(kBatteryGauge);
    const GaugeFill fill = GaugeFillOf(gauge.volts, gauge.model);
    EXPECT_EQ(fill.segments, c.segments);
    // With no segment filled there is nothing to colour, so the index in those rows is not
    // compared.
    if (c.segments) {
      EXPECT_EQ(fill.colourIndex, c.colour);
    }
  }
}

TEST_F(GsmDisplay, LampsFollowInputsIgnitionAndMotion) {
  auto device = AnsweredDevice();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, device->Profile);
  flags.In2Mode = 1;
  FlagsToProfile(flags, device->Profile);
  // The fault bit 0x04 decides the ignition lamp here, whatever the two input bits next to it say.
  device->HwInfo.StateBitsA = 0x08 | 0x10 | 0x04;  // IN1, IN2 on; ignition wire fault
  device->HwInfo.StateBitsC = 0x08;                // moving
  Show(*device, 4);
  EXPECT_EQ(dialog_->Indicators().Lamp(kIgnitionLamp), kLampBroken);
  EXPECT_EQ(dialog_->Indicators().Lamp(kMotionLamp), kLampOn);
  // A plain assignment, so the wire fault is gone as well and the ignition bit alone turns the
  // lamp on.
  device->HwInfo.StateBitsA = 0x02;
  Show(*device, 5);
  EXPECT_EQ(dialog_->Indicators().Lamp(kIgnitionLamp), kLampOn);
  // 0x08 is motion and 0x10 the sensor's fault. With both set the fault wins, because a faulty
  // sensor's motion bit tells nothing.
  device->HwInfo.StateBitsC = 0x18;
  Show(*device, 5);
  EXPECT_EQ(dialog_->Indicators().Lamp(kMotionLamp), kLampFault);
}

TEST_F(GsmDisplay, ReportMemoryPercentagesNeedARingAndDoNotOverflow) {
  auto device = AnsweredDevice();
  device->HwInfo.RingRead = 100;
  device->HwInfo.RingRead2 = 200;
  device->HwInfo.RingWrite = 300;
  // Large enough that multiplying by 100 gives 5,000,000,000, which no longer fits in 32 bits. A
  // narrow calculation would show a wrong percentage.
  device->HwInfo.UnreadCount = 50000000;
  device->HwInfo.UnreadCount2 = 100;
  device->HwInfo.FlashCode = 1;  // the WiFi model's large ring: 126976 reports
  Show(*device, 6);
  EXPECT_EQ(read_.Text(kCapacityText), "126976");
  // Both texts share the write position 300; only the read position before the slash belongs to
  // the server.
  EXPECT_EQ(read_.Text(kMainPointersText), "100/300");
  EXPECT_EQ(read_.Text(kAuxPointersText), "200/300");
  // 5,000,000,000 / 126976 is 39377.5, cut to 39377. The value is not limited to 100. For the
  // other server, 10000 / 126976 is cut to 0.
  EXPECT_EQ(read_.Text(kMainUnreadText), "50000000 (39377%)");
  EXPECT_EQ(read_.Text(kAuxUnreadText), "100 (0%)");

  device->HwInfo.FwVersion = 210;  // a GSM 5 of unknown flash geometry has no ring
  device->HwInfo.UpdateSize = -1;
  Show(*device, 5);
  EXPECT_EQ(read_.Text(kCapacityText), "0");
  // With a capacity of 0 the percentage must be given as 0 without dividing; the unread count
  // itself is still shown.
  EXPECT_EQ(read_.Text(kMainUnreadText), "50000000 (0%)");
}

TEST_F(GsmDisplay, RecordTextsAreConvertedAndNeverReadPastTheirField) {
  auto device = AnsweredDevice();
  // The records hold Windows-1251 text, where 0xC0 is the Cyrillic А. The name fills its field to
  // the last byte, so the reader has to stop at the field's size; running on would bring the X of
  // the next field into the text.
  std::memset(device->HwInfo.ModuleName, '\xC0', sizeof device->HwInfo.ModuleName);  // 32 x "А", no zero
  device->HwInfo.ModuleName2[0] = 'X';                                               // right behind it
  // The escaped bytes are ГЛОНАСС in the same encoding. The trailing space is kept in the expected
  // text, so the conversion must not trim.
  std::strcpy(device->HwInfo.RcvName, "GPS+\xC3\xCB\xCE\xCD\xC0\xD1\xD1 (CH4706) ");
  std::strcpy(device->HwInfo.ModuleNumber, "351234567890123");
  Show(*device);
  std::string thirtyTwo;
  // The letter takes more than one byte in the converted text, so the expected string is built by
  // appending and not by repeating a single char.
  for (int i = 0; i < 32; ++i) thirtyTwo += "А";
  EXPECT_EQ(read_.Text(kGsmModelText), thirtyTwo);
  EXPECT_EQ(read_.Text(kReceiverTypeText), "GPS+ГЛОНАСС (CH4706) ");
  EXPECT_EQ(read_.Text(kImeiText), "351234567890123");
}

TEST_F(GsmDisplay, WithoutItsNavigationBlockTheControllerCountsAsNotConnected) {
  auto device = AnsweredDevice();
  // Supply and registration first get good values, so the later empty texts and red colours can
  // only come from the lost connection.
  device->HwInfo.StateBytes[3] = 95;
  device->HwInfo.GsmBits1 = 0x20;
  Show(*device);
  ASSERT_EQ(read_.Text(kSupplyText), "12.06 В");
  // This is the only change to the record: the good supply and registration values are still in
  // it, yet they must not be shown.
  device->HwInfo.NavFlags = 0;
  Show(*device);
  EXPECT_EQ(read_.Title(), "Нет связи с контроллером.");
  for (int id : {kSupplyText, kRegistrationText, kLatitudeText, kCapacityText, kRunTimeText}) {
    EXPECT_EQ(read_.Text(id), "") << id;
  }
  EXPECT_EQ(read_.Colour(kSupplyText), kRed);  // an empty supply reads as 0 V
  EXPECT_EQ(read_.Colour(kRegistrationText), kRed);
  EXPECT_EQ(read_.Text(kSimSlotText), "");
  // A sample from the different groups of controls: outputs, counter resets, service actions,
  // deletion, reports and the SD card. None may be usable without a controller.
  for (int id : {kOut1Box, kResetIn1Button, kBatteryOffButton, kDeleteMainButton, kReportsButton, kSdDetailsButton,
                 kDirectAccessButton, kSetOdometerButton}) {
    EXPECT_FALSE(read_.Enabled(id)) << id;
  }
  EXPECT_FALSE(read_.Shown(kLls1Bar));
  // Hiding the bar is not enough; its stored channel is reset too, so no old reading remains
  // behind it.
  EXPECT_EQ(dialog_->Indicators().Bar(kLls1Bar).channel, kBarChannelNone);
  EXPECT_EQ(GaugeFillOf(dialog_->Indicators().Gauge(kBatteryGauge).volts, 5).segments, 0);
}

TEST_F(GsmDisplay, DirectAccessFollowsTheModelAndItsFirmware) {
  auto device = AnsweredDevice();
  device->HwInfo.FwVersion = 112;
  Show(*device, 4);
  EXPECT_FALSE(read_.Enabled(kDirectAccessButton));
  device->HwInfo.FwVersion = 113;
  Show(*device, 4);
  EXPECT_TRUE(read_.Enabled(kDirectAccessButton));
  // Puts the button into a known off state. After the GSM 4 step it was on, and model 3 would
  // simply have left it so.
  dialog_->ShowNoConnection();
  Show(*device, 3);  // other models leave it as it is
  EXPECT_FALSE(read_.Enabled(kDirectAccessButton));
  Show(*device, 5);
  // The firmware is still 113 from above, so the model alone makes the difference to the line
  // before.
  EXPECT_TRUE(read_.Enabled(kDirectAccessButton));
}

// Goes through the flag off, on and off again with one dialog, since hiding is of no use if a
// later status cannot bring the controls back.
TEST_F(GsmDisplay, TheFirstVariantFlagHidesItsControlsAndTheirReturnShowsThem) {
  const int flagged[] = {kBatteryText,    kBatteryLabel, kBatteryOffButton, kIn3Label,     kIn3Lamp, kIn3CounterText,
                         kResetIn3Button, kAn2Bar,       kAn3Text,          kOutputsGroup, kOut1Box, kOut3Label};
  auto device = AnsweredDevice();
  Show(*device);
  for (int id : flagged) EXPECT_TRUE(read_.Shown(id)) << id;  // 0 from the start hides nothing
  device->HwInfo.Lite = 1;
  Show(*device);
  for (int id : flagged) EXPECT_FALSE(read_.Shown(id)) << id;
  // The gauge carries its own hidden mark in the indicator state, separate from the visibility of
  // the controls, and both have to follow the flag.
  EXPECT_TRUE(dialog_->Indicators().Gauge(kBatteryGauge).hidden);
  device->HwInfo.Lite = 0;
  Show(*device);
  for (int id : flagged) EXPECT_TRUE(read_.Shown(id)) << id;
  EXPECT_FALSE(dialog_->Indicators().Gauge(kBatteryGauge).hidden);
}

TEST_F(GsmDisplay, TheSecondVariantFlagTakesIn3AwayAndRenamesTheAnalogInputs) {
  auto device = AnsweredDevice();
  device->HwInfo.V51 = 1;
  // Under this flag the two inputs are shown as supply and battery voltage with different scales:
  // 100 becomes 12.75 V, while 102 becomes only 2.00 V.
  device->HwInfo.StateBytes[1] = 100;
  device->HwInfo.StateBytes[2] = 102;
  Show(*device);
  // The lamp is hidden, whereas the texts, the reset button and the third output's label are
  // checked for being disabled.
  EXPECT_FALSE(read_.Shown(kIn3Lamp));
  for (int id : {kIn3Label, kIn3FrequencyText, kIn3CounterText, kResetIn3Button, kOut3Label}) {
    EXPECT_FALSE(read_.Enabled(id)) << id;
  }
  EXPECT_EQ(read_.Text(kAn2Label), "AN2 (Uпит.):");
  EXPECT_EQ(read_.Text(kAn3Label), "AN2 (Uакк.):");
  EXPECT_EQ(read_.Text(kAn2Text), "12.75 В");
  EXPECT_EQ(read_.Text(kAn3Text), "2.00 В");
  // Clearing the flag must undo the changes: lamp shown, button enabled and the original label
  // back.
  device->HwInfo.V51 = 0;
  Show(*device);
  EXPECT_TRUE(read_.Shown(kIn3Lamp));
  EXPECT_TRUE(read_.Enabled(kResetIn3Button));
  EXPECT_EQ(read_.Text(kAn2Label), "AN2 (0-2.5В):");
}

TEST_F(GsmDisplay, ColourRulesCompareTheWholeText) {
  const ColourState state;
  // The trailing space makes this a different text, so it gets the colour of a receiver that is
  // off. A comparison by prefix would turn it green.
  EXPECT_EQ(StatusTextColour(kReceiverPowerText, "включено ", state), kRed);
  EXPECT_EQ(StatusTextColour(kAntennaText, "", state), kRed);
  // An unmatched text falls to the last colour of its control's rule, and that differs: green for
  // SIM and TCP, red for the antenna, black for the SD card. An empty field is therefore not red
  // everywhere.
  EXPECT_EQ(StatusTextColour(kSimStateText, "", state), kGreen);
  EXPECT_EQ(StatusTextColour(kTcpText, "", state), kGreen);
  EXPECT_EQ(StatusTextColour(kSdText, "", state), kBlack);
  EXPECT_EQ(StatusTextColour(kBatteryText, "", ColourState{5, 0, 0}), kRed);
  // The limits depend on the model in the state: 7.60 V lies in the middle range of two cells, but
  // would be far above the full mark of 3.9 V for a single one.
  EXPECT_EQ(StatusTextColour(kBatteryText, "7.60 В", ColourState{3, 0, 0}), kAmber);
  // A control without a rule returns no colour at all, which callers must tell apart from black.
  EXPECT_FALSE(StatusTextColour(kImeiText, "x", state).has_value());
}

}  // namespace
}  // namespace qv::test
