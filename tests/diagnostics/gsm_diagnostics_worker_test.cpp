// The GSM diagnostics dialog against an emulated controller on a
// pseudo-terminal: the field map read off the wire, the output boxes and
// their commands, a silent or vanishing controller, closing, the report
// viewer hand-over, the extended mode and the statistics bits.
#include <chrono>
#include <vector>

#include "diagnostics/status_colours.h"
#include "gsm_diagnostics_fixture.h"
#include "link/serial_port.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/identity_dialogs.h"
#include "resources/tool_dialogs.h"
#include "support/gsm_hw_state.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace diag;
using Clock = std::chrono::steady_clock;

// Runs the dialog against the emulated controller and judges it from outside: by what its controls
// show, which frames and telemetry words the controller took, and which message boxes came up.
// Tests plug the controller in first, then build the manager, then open the dialog, since its
// worker starts exchanging at once. Cases about closing use a local modal dialog and act on it
// from a modal hook, while the others use the modeless dialog_ of the fixture. Progress is mostly
// awaited by counting command frames, so a check holds after real exchanges and not merely after
// some time.
class GsmWorker : public GsmDialogTest {
 protected:
  // Takes the handle as a parameter because the modal cases run their own dialog and leave dialog_
  // empty. SendMessage returns only after the press has been handled.
  void Click(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

// Each raw value is chosen so that its text shows one conversion: course 45 in half units gives 90
// degrees, satellites 0x75 splits into 7 GPS and 5 GLONASS, and longitude -37.5 loses its sign and
// reads as west.
TEST_F(GsmWorker, TheFieldMapReadsTheEmulatedControllersAnswer) {
  Controller().With([](emu::ControllerEmulator& e) {
    emu::HwState& hw = e.Hw();
    hw.stateBytes = {100, 0, 0, 95, 195, 100};  // AN1, AN2, AN3, supply, battery, ignition
    SetInputBits(hw, 0x0A);                     // ignition on, IN1
    SetMotionBits(hw, 0x28);                    // moving, sensor kind (stm)
    SetLlsOk(hw, 0x02);
    hw.words = {1, 900, 0};  // LLS1 shorted, LLS2 900, LLS3 missing
    hw.values24 = {12345, 0, 7};
    hw.values15 = {50, 0, 0};
    // Zero seconds must show as 28.07.2001, so the count starts on that day.
    hw.fix.seconds = 0;
    SetNavFlags(hw, 0x0D, 5);  // fresh 3D, tenths 5
    hw.fix.speed = 10;
    hw.fix.latitude = 55.75;
    hw.fix.longitude = -37.5;
    hw.fix.courseHalf = 45;
    hw.fix.altitude = -120;
    hw.fix.satellites = 0x75;
    SetReceiver(hw, 0x01, 0, 2);                // powered, configured, GPS+GLONASS (CH4706)
    // The shift binds tighter than the bitwise or, so the second argument is 0x41: bit 0 for TCP,
    // and 2 in the field from bit 5 for the flash.
    SetGsmBits(hw, 0x22, 0x01 | 2 << 5, true);  // SIM in, registered; TCP up, flash 2; FRAM
    SetGsmLevel(hw, 61);
    hw.berCode = 2;
    hw.moduleCode = 9;
    hw.moduleNumber = "351234567890123";
    e.Stat().powerOns = 17;
  });
  Manager();
  Open();
  // The boot version is written last, so once it is there the rows below can be compared without
  // waiting for each one.
  ASSERT_TRUE(WaitForStatus());
  const struct {
    int id;
    const char* text;
  } expected[] = {
      {kAn1Text, "100 (0.98 В)"},
      {kSupplyText, "12.06 В"},
      {kBatteryText, "3.81 В"},
      {kIgnitionText, "12.70 В"},
      {kMotionKindText, "(stm)"},
      {kLls1AbsentText, "замыкание"},
      {kLls2Text, "900"},
      {kLls3AbsentText, "отсутствует"},
      {kIn1CounterText, "12345"},
      {kIn3CounterText, "7"},
      {kIn1FrequencyText, "50 Гц"},
      {kSpeedText, "5.67 км/ч"},
      {kLatitudeText, "55.75000 СШ"},
      {kLongitudeText, "37.50000 ЗД"},
      {kCourseText, "90 градусов"},
      {kAltitudeText, "-120 метров"},
      {kSatellitesText, "GPS=7, ГЛОНАСС=5"},
      {kFixModeText, "3D"},
      {kFixAgeText, "свежие"},
      {kDateText, "28.07.2001"},
      {kReceiverPowerText, "включено"},
      {kReceiverConfigText, "ОК"},
      {kReceiverTypeText, "GPS+ГЛОНАСС (CH4706) "},
      {kSimStateText, "Установлена"},
      {kRegistrationText, "Зарегистрирован"},
      {kTcpText, "Установлено"},
      {kFlashText, "OK (M25PE80)"},
      {kFramText, "ОК"},
      {kSignalLevelText, "-61 dBm"},
      {kBerText, "0.57 %"},
      {kGsmModelText, "M95AR01A08"},
      {kImeiText, "351234567890123"},
      {kClockText, "36.0"},
      {kPowerOnsText, "17"},
  };
  // The control id is added to the failure message to tell which row of the table differs.
  for (const auto& e : expected) EXPECT_EQ(read_.Text(e.id), e.text) << e.id;
  EXPECT_EQ(read_.Colour(kFixModeText), kGreen);
  EXPECT_EQ(read_.Title(), "Контроллер \"Quorvel\", исполнение \"GPS+ГЛОНАСС\", ID=1234. Диагностика.");
  EXPECT_FALSE(read_.Shown(kRefreshButton));  // the COM controller needs no refresh
  EXPECT_TRUE(read_.Enabled(kReportsButton));
}

TEST_F(GsmWorker, TheFirstStatusTicksTheBoxesATickSendsOneCommandAndTheNextStatusNone) {
  Controller().With([](emu::ControllerEmulator& e) { SetOutputBits(e.Hw(), 0x08); });  // OUT1 on
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  // Two more frames give the worker time to act on boxes that the status itself has ticked. No
  // word may follow, as that tick is not a wish of the user.
  ASSERT_TRUE(WaitForFrames(2));
  EXPECT_TRUE(read_.Checked(kOut1Box));
  EXPECT_FALSE(read_.Checked(kOut2Box));
  EXPECT_FALSE(read_.Checked(kOut3Box));
  EXPECT_TRUE(Words().empty());

  // No click is sent here: the box differing from the reported output must be enough to cause the
  // command.
  CheckDlgButton(dialog_->GetSafeHwnd(), kOut2Box, BST_CHECKED);  // the user's wish: OUT2 on
  ASSERT_TRUE(WaitFor([&] { return !Words().empty(); }));
  // OUT1 and OUT3..OUT5 unchanged (2), OUT2 on (1), no counter reset.
  EXPECT_EQ(Words(), std::vector<uint32_t>{0x02A6});
  // Further exchanges would bring a second word if the wish were still taken as open.
  ASSERT_TRUE(WaitForFrames(3));
  EXPECT_EQ(Words().size(), 1u);  // the controller follows now: nothing more to send
  EXPECT_TRUE(read_.Checked(kOut2Box));

  CheckDlgButton(dialog_->GetSafeHwnd(), kOut1Box, BST_UNCHECKED);
  ASSERT_TRUE(WaitFor([&] { return Words().size() == 2; }));
  // Two bits per output, OUT1 lowest: 0x02A8 is 10 10 10 10 00, so OUT1 gets 0 (off) and the other
  // four get 2 (unchanged).
  EXPECT_EQ(Words()[1], 0x02A8u);  // OUT1 off
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmWorker, AControllerSilentToTheOutputCommandGetsOneCommandAndOneMessagePerStatus) {
  // The emulator still records the words of a muted command; only the answer is missing.
  Controller().With([](emu::ControllerEmulator& e) { e.Mute(kSetTlmetryMask); });
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  ASSERT_TRUE(WaitForFrames(1));
  // Two wishes are open at once, but a command carries one change. OUT1 comes first and is never
  // confirmed, so OUT2 does not get its turn.
  CheckDlgButton(dialog_->GetSafeHwnd(), kOut1Box, BST_CHECKED);
  CheckDlgButton(dialog_->GetSafeHwnd(), kOut2Box, BST_CHECKED);
  ASSERT_TRUE(WaitFor([&] { return Words().size() >= 3; }, 15000));
  // Ends the worker before counting, so that words and messages can no longer grow between the two
  // readings.
  dialog_.reset();
  const std::vector<uint32_t> words = Words();
  for (uint32_t word : words) EXPECT_EQ(word, 0x02A9u);  // OUT1 on, again and again; OUT2 never
  // One message per command; the last may have been cut short by the close.
  const size_t messages = size_t(BoxCount(kNoAnswerText));
  EXPECT_LE(messages, words.size());
  EXPECT_GE(messages + 1, words.size());
  EXPECT_EQ(boxes_.Texts().size(), messages);
}

TEST_F(GsmWorker, StopGprsFreezesTheConnectionInEveryGoodCycle) {
  Controller();
  Manager();
  Open(true);
  ASSERT_TRUE(WaitFor([&] { return port_->Stats().gprsFreezes >= 2; }));
  // The first dialog has to be gone before the baseline is taken, or its worker would go on adding
  // freezes to the count.
  dialog_.reset();
  Open(false);
  const int freezes = port_->Stats().gprsFreezes;
  ASSERT_TRUE(WaitForStatus());
  // Waits over several exchanges, because a freeze in every good cycle would show in the count by
  // then.
  ASSERT_TRUE(WaitForFrames(3));
  EXPECT_EQ(port_->Stats().gprsFreezes, freezes);
}

TEST_F(GsmWorker, ASilentControllerLeavesTheNoConnectionStateAndCloseIsPrompt) {
  emu::EmulatorConfig config = DefaultKeyController();
  config.faults.silence = true;
  Controller(config);
  Manager();
  CQV3TestDlg dialog(manager_.get(), false, 5, false);
  Clock::time_point clicked;
  // Set inside the hook, so the test fails if the hook never got as far as its checks.
  bool checked = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      const HWND h = d.GetSafeHwnd();
      ControlReader read(h);
      Sleep(1500);  // two unanswered status reads
      EXPECT_EQ(read.Title(), kNoConnectionTitle);
      for (int id : {kOut1Box, kResetIn1Button, kBatteryOffButton, kDeleteMainButton, kReportsButton, kSdDetailsButton,
                     kResetSmsInButton, kSetOdometerButton}) {
        EXPECT_FALSE(read.Enabled(id)) << id;
      }
      EXPECT_EQ(read.Text(kSupplyText), "");
      EXPECT_EQ(read.Colour(kSupplyText), kRed);
      checked = true;
      // Taken right before the press, so the 1500 ms limit covers the closing alone and not the
      // wait above.
      clicked = Clock::now();
      Click(h, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
  }
  const auto took = Clock::now() - clicked;
  ASSERT_TRUE(checked);
  // One unanswered exchange and a pause at most, with room for a loaded machine.
  EXPECT_LT(took, std::chrono::milliseconds(800 + 700));
  EXPECT_FALSE(dialog.WorkerRunning());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmWorker, CloseIsPromptAlsoWhileTheLineKeepsBabbling) {
  SilentLine(DefaultKeyController(), true);  // the read's idle time never comes
  CQV3TestDlg dialog(manager_.get(), false, 5, false);
  Clock::duration took{};
  // One second before the press lets the worker get into a read that the babble keeps busy.
  EXPECT_EQ(ClosedAfter(dialog, 1000, took), 1);
  EXPECT_LT(took, std::chrono::milliseconds(800 + 700));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmWorker, ClosingTwiceEndsTheDialogOnceWithResultOne) {
  Controller();
  Manager();
  CQV3TestDlg dialog(manager_.get(), false, 5, false);
  {
    ScopedModalHook hook([&](CDialog& d) {
      ASSERT_TRUE(WaitFor([&] { return ShowsStatus(ControlReader(d.GetSafeHwnd())); }));
      // The later presses reach a dialog that is already closing and must neither change its
      // result nor start a second ending.
      Click(d.GetSafeHwnd(), IDOK);
      Click(d.GetSafeHwnd(), IDCANCEL);
      Click(d.GetSafeHwnd(), IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
  }
  EXPECT_FALSE(dialog.WorkerRunning());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(GsmWorker, APortThatVanishesIsReportedOnceAndTheDialogFollowsItsReturn) {
  Controller();
  Manager();
  CQV3TestDlg dialog(manager_.get(), false, 5, false);
  Clock::time_point clicked;
  {
    ScopedModalHook hook([&](CDialog& d) {
      const HWND h = d.GetSafeHwnd();
      ControlReader read(h);
      const auto answered = [&] { return ShowsStatus(read); };
      ASSERT_TRUE(WaitFor(answered));
      port_->Unplug();
      ASSERT_TRUE(WaitFor([&] { return read.Title() == kNoConnectionTitle; }));
      Sleep(1500);
      // The pause spans further attempts on the missing port, and these must not add boxes.
      EXPECT_EQ(BoxCount(kPortNotFoundText), 1);
      ASSERT_TRUE(port_->Plug());
      EXPECT_TRUE(WaitFor(answered));
      // The port goes away just before the press, so the worker may or may not notice it in time.
      // Hence one or two boxes are accepted at the end.
      port_->Unplug();
      clicked = Clock::now();
      Click(h, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), 1);
  }
  EXPECT_LT(Clock::now() - clicked, std::chrono::milliseconds(1500));
  EXPECT_LE(BoxCount(kPortNotFoundText), 2);
}

TEST_F(GsmWorker, TheReportViewerStartsAfterTheWorkerHasEndedAndANewWorkerFollows) {
  ASSERT_TRUE(OpenAnswered());
  EXPECT_TRUE(ViewedReports(resources::kReportDialog, kReportsButton, [&] {
    // Counted inside the viewer's modal loop, with the worker already ended, so a single extra
    // frame would mean that something still uses the line.
    const int frames = Frames();
    Sleep(1200);
    EXPECT_EQ(Frames(), frames);  // no exchange of the diagnostics while it is open
  }));
  // The press returns only after the viewer has closed, and by then the new worker must be
  // running. The frames awaited next show that it also talks to the controller.
  EXPECT_TRUE(dialog_->WorkerRunning());
  EXPECT_TRUE(WaitForFrames(2));
}

TEST_F(GsmWorker, TheExtendedModeShowsItsButtonsAtOnceAndTheTitleAtTheNextStatus) {
  ASSERT_TRUE(OpenAnswered());
  SwitchExtendedModeOn({kResetRunTimeButton, kResetPowerOnsButton, kResetSimChangesButton});
  // Read without waiting: the buttons follow the message itself, while the title stays as it was
  // until a status rewrites it.
  EXPECT_EQ(read_.Title().find("Расширенный режим."), std::string::npos);
  EXPECT_TRUE(TitleSaysExtended());
  SendMessage(dialog_->GetSafeHwnd(), WM_QV_EXTENDED_MODE, 0, 0);
  EXPECT_FALSE(read_.Shown(kResetRunTimeButton));
}

TEST_F(GsmWorker, StatisticsBitsAddUpOnlyWhenTheMessageSaysSo) {
  Controller();
  Manager();
  Open();
  const HWND h = dialog_->GetSafeHwnd();
  // A first parameter of 0 must leave the flags alone. With 1 the bits are joined: 0x400 and
  // 0x4000 give 0x4400, and 0x80 stays out.
  SendMessage(h, WM_QV_CLEAR_STAT, 0, 0x80);
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0u);
  SendMessage(h, WM_QV_CLEAR_STAT, 1, 0x400);
  SendMessage(h, WM_QV_CLEAR_STAT, 1, 0x4000);
  EXPECT_EQ(dialog_->PendingClrStatFlags(), 0x4400u);
}

TEST_F(GsmWorker, ARefusedKeyPromptIsNotOfferedAgain) {
  emu::EmulatorConfig config = DefaultKeyController();
  config.key = "ABCDEFGHIJKLMNOP";
  Controller(config);
  Manager();
  int prompts = 0;
  // Installed before the dialog opens, because the worker may run into the refused key at once.
  ScopedModalHook hook([&](CDialog& d) {
    // The hook is called for other modal dialogs too, so only the key prompt is counted and
    // cancelled.
    if (d.Template().id != resources::kPassDialog) return;
    ++prompts;
    d.EndDialog(IDCANCEL);
  });
  Open();
  // Four authorisation requests show that the worker kept trying after the cancelled prompt, which
  // makes the count of one meaningful.
  ASSERT_TRUE(WaitFor([&] { return port_->Stats().authRequests >= 4; }, 15000));
  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(read_.Title(), kNoConnectionTitle);
  // Ends the worker while the hook and the counter it refers to still exist; TearDown would come
  // after both are gone.
  dialog_.reset();
}

}  // namespace
}  // namespace qv::test
