// The ST diagnostics dialog (223): the GSM dialog over the ST id set. Eight
// output boxes follow the emulated controller once, then command it with one
// SetTlmetry word per differing output; the IN2 reset leaves all eight
// outputs unchanged; the display's ST differences without a controller.
#include <cstring>
#include <memory>
#include <vector>

#include "diagnostics/diagnostics_page.h"
#include "diagnostics/st_diagnostics_dialog.h"
#include "diagnostics/tlmetry_args.h"
#include "engine/profile_defaults.h"
#include "engine/profile_flags.h"
#include "gsm_diagnostics_fixture.h"
#include "platform/messages.h"
#include "platform/tab.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;

constexpr int kStBoxes[] = {kStOut1Box, kStOut2Box, kStOut3Box, kStOut4Box,
                            kStOut5Box, kStOut6Box, kStOut7Box, kStOut8Box};
// OUT1..OUT8 in the emulated ST controller's state word.
constexpr uint32_t OutBit(int out) { return 1u << (7 + out); }

// The SetTlmetry argument bytes, pinned from the field layout: OUT6..OUT8 in
// byte 1 bits 6..5, 4..3, 2..1, bits 0 and 7 kept; IN1..IN3 in byte 0.
TEST(StTlmetryArgs, EightOutputFieldsLeaveTheOthersUnchangedAndKeepTheOuterBits) {
  struct Case {
    int field;
    int value;
    uint8_t flags, b, c, d;
  };
  const Case cases[] = {
      {0, 1, 0xF0, 0xD5, 0xAA, 0xFD},  // OUT1 on: byte 3 bits 1..0 = 1
      {4, 0, 0xF0, 0xD5, 0xA8, 0xFE},  // OUT5 off: byte 2 bits 1..0 = 0
      {5, 1, 0xF0, 0xB5, 0xAA, 0xFE},  // OUT6 on: byte 1 bits 6..5 = 1
      {6, 0, 0xF0, 0xC5, 0xAA, 0xFE},  // OUT7 off: byte 1 bits 4..3 = 0
      {7, 0, 0xF0, 0xD1, 0xAA, 0xFE},  // OUT8 off: byte 1 bits 2..1 = 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    QVDRV_CmdParams_t p{};
    p.TlmFlags = 0xFE;
    p.TlmB = 0xFF;
    p.TlmC = 0x00;
    p.TlmD = 0xFF;
    SetOutputArgs(p, c.field, c.value, true);
    EXPECT_EQ(p.TlmFlags, c.flags);
    EXPECT_EQ(p.TlmB, c.b);
    EXPECT_EQ(p.TlmC, c.c);
    EXPECT_EQ(p.TlmD, c.d);
  }
  QVDRV_CmdParams_t p{};
  p.TlmFlags = 0x0A;
  p.TlmB = 0x00;
  SetCounterResetArgs(p, 2, true);
  EXPECT_EQ(p.TlmFlags, 0x04);  // IN2 only
  EXPECT_EQ(p.TlmB, 0x54);      // OUT6..OUT8 unchanged
  EXPECT_EQ(p.TlmC, 0xAA);
  EXPECT_EQ(p.TlmD & 0x03, 0x02);
  // The GSM models' byte 1 is not touched.
  QVDRV_CmdParams_t g{};
  g.TlmB = 0x81;
  SetOutputArgs(g, 1, 1);
  EXPECT_EQ(g.TlmB, 0x81);
}

TEST(StTemplate, TheLayoutHasEightBoxesSixTabsAndNoOdometer) {
  EnsureApplication();
  CQVSTTestDlg dialog(nullptr, false, 5, false);
  ASSERT_TRUE(dialog.Create());
  const HWND h = dialog.GetSafeHwnd();
  EXPECT_EQ(dialog.Template().id, 223);
  for (int box : kStBoxes) EXPECT_TRUE(GetDlgItem(h, box)) << box;
  for (int id : {kOdometerText, kSetOdometerButton, kOut1Box, kOut2Box, kOut3Box})
    EXPECT_FALSE(GetDlgItem(h, id)) << id;
  EXPECT_EQ(GetDlgItemText(h, kStOut1Label), "OUT1");
  // Six tabs, each with its text and its page, the LBS page missing.
  const struct {
    const char* text;
    int page;
  } tabs[] = {{"CAN", kCanPage},         {"Считыватель RFID", kRfidPage}, {"Датчики температуры", kTemperaturePage},
              {"iButton", kIButtonPage}, {"Камера", kCameraPage},         {"RS485", kRs485Page}};
  ASSERT_EQ(TabGetItemCount(h, kPeripheralTabs), 6);
  for (int tab = 0; tab < 6; ++tab) {
    SCOPED_TRACE(tab);
    EXPECT_EQ(TabGetItemText(h, kPeripheralTabs, tab), tabs[tab].text);
    const CDiagnosticsPage* page = dialog.Page(tab);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Template().id, tabs[tab].page);
    EXPECT_TRUE(IsWindow(page->GetSafeHwnd()));
  }
  EXPECT_EQ(dialog.Page(6), nullptr);
  EXPECT_TRUE(GetDlgItem(h, kBootVersionText));
  EXPECT_TRUE(GetDlgItem(h, kClockText));
}

std::unique_ptr<QVDRV_Device_t> StDevice() {
  auto device = std::make_unique<QVDRV_Device_t>();
  std::memset(device.get(), 0, sizeof *device);
  SetDefaultProfile(device->Profile);
  device->HwInfo.NavFlags = 0x01;
  return device;
}

TEST(StDisplay, FuelInputGatesOut5FlashCodesEndAtFourAndNoConnectionLeavesOut4To8EnabledButUnticked) {
  EnsureApplication();
  CQVSTTestDlg dialog(nullptr, false, 5, false);
  ASSERT_TRUE(dialog.Create());
  ControlReader read(dialog.GetSafeHwnd());
  auto device = StDevice();
  QVDRV_Flags_t flags{};
  ProfileToFlags(flags, device->Profile);
  flags.Lls1 = 1;
  FlagsToProfile(flags, device->Profile);
  device->HwInfo.GsmBits2 = uint8_t(1 << 5);  // flash code 1
  device->HwInfo.StateBitsB = 0x40;           // OUT4 on
  device->HwInfo.StateBytes[4] = 195;         // battery
  dialog.ShowDevice(*device, 7);
  EXPECT_EQ(read.Text(kAn1Label), "LLS №1:");
  EXPECT_FALSE(read.Enabled(kStOut5Box));
  EXPECT_TRUE(read.Enabled(kStOut1Box));
  EXPECT_TRUE(read.Checked(kStOut4Box));
  EXPECT_EQ(read.Text(kFlashText), "OK (M25P80)");
  EXPECT_FALSE(read.Enabled(kDirectAccessButton));
  EXPECT_FALSE(read.Enabled(kRebootButton));  // the engine sends kind 128 as 0 to type 7

  device->HwInfo.GsmBits2 = uint8_t(5 << 5);
  dialog.ShowDevice(*device, 7);  // the boxes agree with the controller: nothing to send
  EXPECT_EQ(read.Text(kFlashText), "OK (M25P80)");

  // Battery of the ST model: raw x 4 x 0.009765625, on the 7.35..7.8 V scale.
  EXPECT_EQ(read.Text(kBatteryText), "7.62 В");
  EXPECT_EQ(read.Colour(kBatteryText), kAmber);

  dialog.ShowNoConnection();
  for (int box : {kStOut1Box, kStOut2Box, kStOut3Box}) EXPECT_FALSE(read.Enabled(box)) << box;
  for (int box : {kStOut4Box, kStOut6Box, kStOut7Box, kStOut8Box}) EXPECT_TRUE(read.Enabled(box)) << box;
  EXPECT_FALSE(read.Enabled(kStOut5Box));  // as the profile left it
  EXPECT_FALSE(read.Checked(kStOut4Box));  // no output is shown without a connection
}

class StWorker : public GsmDialogTest {
 protected:
  void OpenSt() { Show(std::make_unique<CQVSTTestDlg>(manager_.get(), false, 5, false)); }
  uint32_t StateWord() {
    uint32_t word = 0;
    Emulator([&](emu::ControllerEmulator& e) { word = e.Hw().stateWord; });
    return word;
  }
};

TEST_F(StWorker, TheBoxesFollowOnceThenEachDifferingOutputIsCommandedBack) {
  Controller(DefaultKeyController(7, 104)).With([](emu::ControllerEmulator& e) {
    e.Hw().stateWord |= OutBit(4) | OutBit(8);
  });
  Manager();
  OpenSt();
  ASSERT_TRUE(WaitForStatus());
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_TRUE(read_.Checked(kStOut4Box));
  EXPECT_TRUE(read_.Checked(kStOut8Box));
  EXPECT_FALSE(read_.Checked(kStOut1Box));
  EXPECT_TRUE(Words().empty());
  EXPECT_EQ(read_.Text(kBootVersionText).empty(), false);

  // OUT8 off, every other field 2.
  CheckDlgButton(dialog_->GetSafeHwnd(), kStOut8Box, BST_UNCHECKED);
  ASSERT_TRUE(WaitFor([&] { return !Words().empty(); }));
  EXPECT_EQ(Words(), std::vector<uint32_t>{0x2AAA});
  EXPECT_FALSE(StateWord() & OutBit(8));
  ASSERT_TRUE(WaitForFrames(3));
  EXPECT_EQ(Words().size(), 1u);

  // The controller switches OUT2 on by itself: the box decides.
  Emulator([](emu::ControllerEmulator& e) { e.Hw().stateWord |= OutBit(2); });
  ASSERT_TRUE(WaitFor([&] { return Words().size() == 2; }));
  EXPECT_EQ(Words()[1], 0xAAA2u);  // OUT2 off
  EXPECT_FALSE(StateWord() & OutBit(2));
  EXPECT_TRUE(StateWord() & OutBit(4));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(StWorker, TheIn2ResetLeavesAllEightOutputsUnchangedAndClearsItsCounter) {
  Controller(DefaultKeyController(7, 104)).With([](emu::ControllerEmulator& e) { e.Hw().values24[1] = 77; });
  Manager();
  OpenSt();
  ASSERT_TRUE(WaitForStatus());
  EXPECT_TRUE(read_.Enabled(kResetIn2Button));
  boxes_.Push(IDYES);
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kResetIn2Button, BN_CLICKED), 0);
  ASSERT_TRUE(WaitFor([&] { return !Words().empty(); }));
  EXPECT_EQ(Words(), std::vector<uint32_t>{0x2AAAA});
  EXPECT_EQ(boxes_.Requests().at(0).text, "Вы уверены, что хотите сбросить счетчик IN2?");
  uint32_t counter = 1;
  Emulator([&](emu::ControllerEmulator& e) { counter = e.Hw().values24[1]; });
  EXPECT_EQ(counter, 0u);
}

}  // namespace
}  // namespace qv::test
