// The live status display of the oldest model's diagnostics dialog, driven
// directly with a controller state (no manager, no worker): what each state
// shows, in which colour, the indicators, the boxes and the no-connection
// state.
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "diagnostics/oldest_diagnostics_dialog.h"
#include "diagnostics/shown_controls.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "offline_dialog_fixture.h"
#include "platform/combo.h"
#include "platform/messages.h"
#include "resources/oldest_diagnostics_ids.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace resources::oldest_diag;

// The flags are unpacked from the profile before Lls1 is set, so packing them back carries the
// profile's other flags along instead of the zeros of a fresh QVDRV_Flags_t.
void SetFuelSensorOnAn1(QVDRV_Profile_t& profile) {
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, profile);
  flags.Lls1 = 1;
  FlagsToProfile(flags, profile);
}

using OldestDisplay = OfflineDialogTest<CTestDlg>;

// One row: set changes an otherwise zeroed, answered device, and id names the control whose text
// is then compared. An empty colour means the colour is not checked, not that the control has
// none.
struct TextCase {
  const char* name;
  std::function<void(QVDRV_Device_t&)> set;
  int id;
  const char* text;
  std::optional<COLORREF> colour;
};

// All rows run on one dialog, so a row also has to replace what the row before it left behind:
// "flash absent" must turn M25P80 into "---", and "FRAM fault" must turn OK into ERR.
TEST_F(OldestDisplay, EachStateShowsItsTextInItsColour) {
  // Adapts a function on HwInfo to the whole-device signature of TextCase::set. The rows that
  // touch the profile or the statistics take the device themselves.
  const auto hw = [](auto f) { return [f](QVDRV_Device_t& d) { f(d.HwInfo); }; };
  // The analogue rows are raw bytes times 0.009765625 V: 100 gives 0.98 V, and the battery has a
  // further factor of 4, so 194 gives 7.58 V. Run time counts half minutes: 7322 is 3661 minutes,
  // shown as 61 h 1 min. The charge bit is inverted, set meaning not charging. The receiver error
  // is printed in hexadecimal, so 0x25 reads "25" and not "37".
  const TextCase cases[] = {
      {"AN1 as a voltage", hw([](QVDRV_HwInfo_t& h) { h.StateBytes[0] = 100; }), kAn1Text, "100 (0.98 В)", {}},
      {"AN1 as a fuel sensor that answers",
       [](QVDRV_Device_t& d) {
         // With the sensor configured, the byte is shown as it came, 77, without a conversion to
         // volts. Bit 0 of StateBitsD then decides between the two words in brackets.
         SetFuelSensorOnAn1(d.Profile);
         d.HwInfo.StateBytes[0] = 77;
         d.HwInfo.StateBitsD = 0x01;
       },
       kAn1Text,
       "77 (Ок)",
       {}},
      {"AN1 as a silent fuel sensor",
       [](QVDRV_Device_t& d) {
         // StateBitsD stays zero from AnsweredDevice, and that alone turns the same reading of 77
         // into the error text.
         SetFuelSensorOnAn1(d.Profile);
         d.HwInfo.StateBytes[0] = 77;
       },
       kAn1Text,
       "77 (Ошибка)",
       {}},
      {"fuel sensor label", [](QVDRV_Device_t& d) { SetFuelSensorOnAn1(d.Profile); }, kAn1Label, "LLS №1", {}},
      {"voltage label", [](QVDRV_Device_t&) {}, kAn2Label, "AN2 (0-2.5В)", {}},
      {"unread half the memory", hw([](QVDRV_HwInfo_t& h) { h.UnreadCount = 14562; }), kUnreadText, "14562 (50%)", {}},
      {"pointers",
       hw([](QVDRV_HwInfo_t& h) {
         // The two positions differ so that a display that mixed them up would show 17 and fail.
         h.RingRead = 17;
         h.RingWrite = 250;
       }),
       kWritePosText,
       "250",
       {}},
      {"speed knots and tenths", hw([](QVDRV_HwInfo_t& h) {
         h.NavSpeed = 10;
         h.NavFlagsHigh = 5;
       }),
       kSpeedText, "5.67 км/ч", kRed},
      {"fresh 3D fix", hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x0D; }), kFixModeText, "3D", kGreen},
      {"fresh 2D fix", hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x05; }), kFixModeText, "2D", kAmber},
      {"stale", hw([](QVDRV_HwInfo_t&) {}), kFixAgeText, "cтарые", kRed},
      {"receiver time", hw([](QVDRV_HwInfo_t& h) { h.NavFlags = 0x03; }), kTimeSourceText, "время GPS", kGreen},
      {"battery 7.70 V", hw([](QVDRV_HwInfo_t& h) { h.StateBytes[4] = 197; }), kBatteryText, "7.70 В", kGreen},
      {"battery 7.58 V", hw([](QVDRV_HwInfo_t& h) { h.StateBytes[4] = 194; }), kBatteryText, "7.58 В", kAmber},
      {"supply 9.52 V", hw([](QVDRV_HwInfo_t& h) { h.StateBytes[3] = 75; }), kSupplyText, "9.52 В", kAmber},
      {"supply 12.44 V", hw([](QVDRV_HwInfo_t& h) { h.StateBytes[3] = 98; }), kSupplyText, "12.44 В", kGreen},
      {"not charging", hw([](QVDRV_HwInfo_t& h) { h.StateBitsA = 0x01; }), kChargeText, "нет", kGreen},
      {"charging", hw([](QVDRV_HwInfo_t&) {}), kChargeText, "да", kAmber},
      {"flash 1", hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 1 << 5; }), kFlashText, "M25P80", {}},
      {"flash absent", hw([](QVDRV_HwInfo_t&) {}), kFlashText, "---", {}},
      {"FRAM", hw([](QVDRV_HwInfo_t& h) { h.HwFlagBit = 1; }), kFramText, "OK", {}},
      {"FRAM fault", hw([](QVDRV_HwInfo_t&) {}), kFramText, "ERR", {}},
      {"antenna short", hw([](QVDRV_HwInfo_t& h) { h.RcvBits = 0x04; }), kAntennaText, "КЗ", kAmber},
      {"receiver error", hw([](QVDRV_HwInfo_t& h) { h.RcvBitsInv = 0x25; }), kReceiverConfigText, "Ошибка (25)", kRed},
      {"no SIM", hw([](QVDRV_HwInfo_t&) {}), kSimStateText, "Не установлена", kAmber},
      {"PUK", hw([](QVDRV_HwInfo_t& h) { h.GsmBits1 = 0x12; }), kSimStateText, "Требуется PUK код", kRed},
      {"TCP up", hw([](QVDRV_HwInfo_t& h) { h.GsmBits2 = 0x01; }), kTcpText, "Установлено", kGreen},
      {"IN1 counter", hw([](QVDRV_HwInfo_t& h) { h.Values24[0] = 4321; }), kIn1CounterText, "4321", {}},
      {"run time", [](QVDRV_Device_t& d) { d.Stat.RunTime = 7322; }, kRunTimeText, "61ч.1м.", {}},
      {"power-ons and resets",
       [](QVDRV_Device_t& d) {
         // Both counters share one field, power-ons before the slash and resets after it.
         d.Stat.PowerOns = 12;
         d.Stat.Resets = 3;
       },
       kPowerOnsText,
       "12/3",
       {}},
      {"traffic",
       [](QVDRV_Device_t& d) {
         // Bytes are shown as whole kilobytes, rounded down: 4096 gives 4, while 1023 is still 0.
         d.Stat.GprsIn = 4096;
         d.Stat.GprsOut = 1023;
       },
       kGprsTrafficText,
       "4/0",
       {}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new device for each row keeps the bits set by one row out of the next; only the dialog
    // carries over.
    auto device = AnsweredDevice();
    c.set(*device);
    dialog_->ShowDevice(*device);
    ExpectShows(read_, c.id, c.text, c.colour);
  }
}

// The first ShowDevice uses the default profile and proves that the box was enabled before, so the
// later disabled state comes from the sensor flag. The fourth box is checked to show that its
// neighbour is left alone.
TEST_F(OldestDisplay, AFuelSensorOnAn1DisablesTheFifthOutput) {
  auto device = AnsweredDevice();
  dialog_->ShowDevice(*device);
  EXPECT_TRUE(read_.Enabled(kOutBoxes[4]));
  SetFuelSensorOnAn1(device->Profile);
  dialog_->ShowDevice(*device);
  EXPECT_FALSE(read_.Enabled(kOutBoxes[4]));
  EXPECT_TRUE(read_.Enabled(kOutBoxes[3]));
}

// The flash code sits in GsmBits2 from bit 5 up. For code 3 ShowDevice writes nothing to the
// field, so whatever stood there stays: the name shown for code 2 at first, and the empty text
// once ShowNoConnection has cleared it.
TEST_F(OldestDisplay, AnUnknownFlashCodeKeepsTheTextTheNoConnectionStateEmptiesIt) {
  auto device = AnsweredDevice();
  device->HwInfo.GsmBits2 = 2 << 5;
  dialog_->ShowDevice(*device);
  EXPECT_EQ(read_.Text(kFlashText), "M25PE80");
  device->HwInfo.GsmBits2 = 3 << 5;
  dialog_->ShowDevice(*device);
  EXPECT_EQ(read_.Text(kFlashText), "M25PE80");
  dialog_->ShowNoConnection();
  dialog_->ShowDevice(*device);
  EXPECT_EQ(read_.Text(kFlashText), "");
}

TEST_F(OldestDisplay, TheBatteryGaugeBarsAndLampsFollowTheState) {
  auto device = AnsweredDevice();
  // A reference into the device, so the later change of StateBitsA reaches the next ShowDevice
  // without building a new state.
  QVDRV_HwInfo_t& h = device->HwInfo;
  h.StateBytes[0] = 200;
  h.StateBytes[2] = 40;
  h.StateBytes[4] = 197;  // 7.70 V
  h.StateBitsA = 0x02;    // ignition on
  h.StateBitsC = 0x08;    // moving
  dialog_->ShowDevice(*device);
  // The panel is held by reference and shows the dialog's current indicators after every later
  // call, whereas the gauge below is a copy of this moment.
  const IndicatorPanel& ind = dialog_->Indicators();
  const GaugeState gauge = ind.Gauge(kBatteryGauge);
  // 197 * 0.009765625 * 4 is about 7.695 V, which the text field rounds to 7.70. The gauge
  // receives the unrounded value.
  EXPECT_FLOAT_EQ(gauge.volts, 197 * 0.009765625f * 4.0f);
  EXPECT_FALSE(gauge.hidden);
  // The bars and the colour are worked out from the voltage together with the model, so the
  // expected 3 segments hold for the model this dialog was made with.
  const GaugeFill fill = GaugeFillOf(gauge.volts, gauge.model);
  EXPECT_EQ(fill.segments, 3);
  EXPECT_EQ(fill.colourIndex, 2);
  EXPECT_EQ(ind.Bar(kAn1Bar).value, 200);
  EXPECT_EQ(ind.Bar(kAn1Bar).channel, 0);
  EXPECT_EQ(ind.Bar(kAn3Bar).value, 40);
  EXPECT_EQ(ind.Bar(kAn3Bar).channel, 2);
  EXPECT_EQ(ind.Lamp(kIgnitionLamp), kLampOn);
  EXPECT_EQ(ind.Lamp(kMotionLamp), kLampOn);
  EXPECT_EQ(ind.Lamp(kHangUpLamp), kLampOff);

  // Bit 1, ignition on, is still set beside the fault in bit 2. The lamp must show the fault, so
  // that bit takes precedence.
  h.StateBitsA = 0x06;  // ignition input fault
  dialog_->ShowDevice(*device);
  EXPECT_EQ(ind.Lamp(kIgnitionLamp), kLampBroken);

  // The device still holds its old readings here. The zeros come from the no-connection state
  // itself, which also clears the broken state of the ignition lamp.
  dialog_->ShowNoConnection();
  EXPECT_EQ(ind.Gauge(kBatteryGauge).volts, 0.0f);
  EXPECT_EQ(ind.Bar(kAn1Bar).value, 0);
  EXPECT_EQ(ind.Lamp(kMotionLamp), kLampOff);
  EXPECT_EQ(ind.Lamp(kIgnitionLamp), kLampOff);
}

// Box i follows bit 3 + i of StateBitsB: 0x08 is bit 3 for OUT1, 0x20 bit 5 for OUT3 and 0x80 bit
// 7 for OUT5. The boxes are taken over once, and OutputsSynced tells that this has happened.
TEST_F(OldestDisplay, TheFirstStatusTicksTheBoxesByTheOutputBits) {
  auto device = AnsweredDevice();
  device->HwInfo.StateBitsB = 0x08 | 0x20 | 0x80;  // OUT1, OUT3, OUT5
  EXPECT_FALSE(dialog_->OutputsSynced());
  dialog_->ShowDevice(*device);
  EXPECT_TRUE(dialog_->OutputsSynced());
  const bool expected[] = {true, false, true, false, true};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(read_.Checked(kOutBoxes[i]), expected[i]) << i;
  // Later states leave the boxes to the user.
  device->HwInfo.StateBitsB = 0;
  // With all output bits clear, a second takeover would untick OUT1. The worker sends a box that
  // differs from the controller's output as a command, so overwriting the boxes would lose the
  // user's wish.
  dialog_->ShowDevice(*device);
  EXPECT_TRUE(read_.Checked(kOutBoxes[0]));
}

// The fields are filled and the actions enabled first; otherwise the empty texts and disabled
// buttons at the end could simply be the dialog's initial state.
TEST_F(OldestDisplay, TheNoConnectionStateEmptiesTheFieldsAndDisablesTheActions) {
  auto device = AnsweredDevice();
  device->HwInfo.StateBytes[3] = 98;
  device->Stat.SmsOut = 4;
  dialog_->ShowDevice(*device);
  // The ID is 0 because AnsweredDevice zeroes the whole record.
  EXPECT_EQ(read_.Title(), "Контроллер \"Quorvel\", ID=0. Диагностика.");
  for (int id : {kResetIn1Button, kDeleteReportsButton, kBatteryOffButton, kReportsButton, kPhoneEdit, kCallButton,
                 kMelodyCombo, kPlayButton, kResetSmsInButton, kResetRunTimeButton, kOutBoxes[0], kOutBoxes[4]}) {
    EXPECT_TRUE(read_.Enabled(id)) << id;
  }
  EXPECT_EQ(read_.Text(kSmsOutText), "4");

  // An answer without its navigation block counts as no connection.
  device->HwInfo.NavFlags = 0;
  // StateBytes[3] is still 98, which would read 12.44 V, but without bit 0 of NavFlags none of the
  // record's readings may be shown.
  dialog_->ShowDevice(*device);
  EXPECT_EQ(read_.Title(), "Нет связи с контроллером.");
  EXPECT_EQ(read_.Text(kSupplyText), "");
  EXPECT_EQ(read_.Colour(kSupplyText), kRed);
  for (int id : {kResetIn1Button, kDeleteReportsButton, kBatteryOffButton, kReportsButton, kPhoneEdit, kCallButton,
                 kMelodyCombo, kPlayButton, kResetAuthErrorsButton, kOutBoxes[0], kOutBoxes[4]}) {
    EXPECT_FALSE(read_.Enabled(id)) << id;
  }
  EXPECT_EQ(read_.Text(kAn1Label), "AN1 (0-2.5В)");  // the labels keep their texts
}

TEST_F(OldestDisplay, TheFirstInputLampIsShownLikeTheOthers) {
  // Disabled in the template, enabled by the dialog so that it is not greyed.
  EXPECT_TRUE(read_.Enabled(kIn1Lamp));
  EXPECT_TRUE(read_.Enabled(kIn1Lamp + 1));
}

// This test does not use the fixture, because the phone and the melody have to be set before
// Create, and the fixture creates its dialog in SetUp. The melody index counts from zero: the nine
// entries end with index 8, shown as "9".
TEST(OldestDialogExchange, ThePhoneIsShownAtOpeningAndKeptWithOneSignInFront) {
  EnsureApplication();
  CTestDlg dialog(nullptr, false, 5, false);
  dialog.phoneNumber = "+79121112233";
  dialog.melodyIndex = 4;
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  EXPECT_EQ(GetDlgItemText(h, kPhoneEdit), "+79121112233");
  EXPECT_EQ(ComboGetCurSel(h, kMelodyCombo), 4);
  EXPECT_EQ(ComboGetCount(h, kMelodyCombo), 9);
  EXPECT_EQ(ComboGetLBText(h, kMelodyCombo, 8), "9");
  const struct {
    const char* typed;
    const char* kept;
  } cases[] = {{"12+3+", "123"}, {"+1+2", "+12"}, {"++", "+"}, {"", ""}, {"89120000000", "89120000000"}};
  // Setting the text does not take the focus away, so the notification is sent by hand.
  // SendMessage returns after the handler has run, and the corrected text can be read at once. A
  // plus survives only as the first character: "+1+2" becomes "+12", "12+3+" becomes "123".
  for (const auto& c : cases) {
    SetDlgItemText(h, kPhoneEdit, c.typed);
    SendMessage(h, WM_COMMAND, MAKEWPARAM(kPhoneEdit, EN_KILLFOCUS), 0);
    EXPECT_EQ(GetDlgItemText(h, kPhoneEdit), c.kept) << c.typed;
  }
  // Only a click of the call or melody button takes the field back.
  EXPECT_EQ(dialog.phoneNumber, "+79121112233");
}

// ShownControls remembers what it let through, so each call to Changes is judged against the calls
// before it and the order of the steps matters.
TEST(ShownControls, OnlyWhatChangesIsWrittenAgain) {
  ShownControls shown;
  int state = 0;
  // The rule captures state by reference; changing that variable recolours control 2 without
  // touching the batch. Other controls have no colour of their own.
  const DisplayBatch::ColourRule colour = [&state](int id, const std::string&) -> std::optional<COLORREF> {
    if (id == 2) return state ? kGreen : kRed;
    return std::nullopt;
  };
  DisplayBatch step;
  step.Title("t");
  step.Text(1, "a");
  step.Text(2, "b");
  step.Enable(3, false);
  step.Icon(4, 183);
  step.Check(5, true);
  step.Lamp(6, 1);
  // Nothing is remembered yet, so all seven operations pass.
  EXPECT_EQ(shown.Changes(step, colour).Ops().size(), 7u);
  // Unchanged texts, title, states and icons are dropped; checks and indicators stay.
  DisplayBatch again = shown.Changes(step, colour);
  ASSERT_EQ(again.Ops().size(), 2u);
  EXPECT_EQ(again.Ops()[0].kind, DisplayBatch::Kind::Check);
  EXPECT_EQ(again.Ops()[1].kind, DisplayBatch::Kind::Lamp);
  // A new colour for the same text writes it again.
  state = 1;
  // Three remain: text 2 for its new colour, and the check and the lamp, which pass regardless.
  // Text 1 is dropped, as neither its words nor its missing colour changed.
  DisplayBatch recoloured = shown.Changes(step, colour);
  ASSERT_EQ(recoloured.Ops().size(), 3u);
  EXPECT_EQ(recoloured.Ops()[0].kind, DisplayBatch::Kind::Text);
  EXPECT_EQ(recoloured.Ops()[0].id, 2);
  DisplayBatch changed;
  changed.Text(1, "c");
  changed.Enable(3, true);
  // Both differ from what was remembered, "a" to "c" and disabled to enabled. Controls that the
  // batch does not mention add nothing.
  EXPECT_EQ(shown.Changes(changed, colour).Ops().size(), 2u);
}

}  // namespace
}  // namespace qv::test
