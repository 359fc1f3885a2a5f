// The oldest model's diagnostics dialog against an emulated type 0
// controller on a pseudo-terminal: the commands of each cycle as the
// controller took them, a silent or half-silent controller, the actions and
// their items, the output commands, closing and the report viewer.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "diagnostics/oldest_diagnostics_dialog.h"
#include "gsm_diagnostics_fixture.h"
#include "link/serial_port.h"
#include "platform/combo.h"
#include "platform/dialog.h"
#include "platform/messages.h"
#include "platform/user_messages.h"
#include "resources/oldest_diagnostics_ids.h"
#include "resources/tool_dialogs.h"
#include "support/gsm_hw_state.h"

namespace qv::test {
namespace {

using namespace platform;
using namespace resources::oldest_diag;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kGprsFreeze = 0x400000;
constexpr uint32_t kTlmetry = 0x100;
// The item codes of the commands, as the protocol numbers them.
constexpr uint8_t kSetTlmetryCode = 5;
constexpr uint8_t kSetVcCallCode = 6;
constexpr uint8_t kAckPointsCode = 13;
constexpr uint8_t kPlayTstMlyCode = 17;
constexpr uint8_t kClrStatCode = 19;

emu::EmulatorConfig OldestController() { return DefaultKeyController(0, 104, 1234); }

class OldestWorker : public EmulatedDiagnosticsTest<CTestDlg> {
 protected:
  EmulatedComPort& Controller(emu::EmulatorConfig config = OldestController()) {
    return PlugController(std::move(config));
  }
  // The dialog, modeless, on the manager; its worker starts at once.
  CTestDlg& Open(bool stopGprs = false, int voiceVolume = 5) {
    return Show(std::make_unique<CTestDlg>(manager_.get(), false, voiceVolume, stopGprs));
  }
  // A whole answered status is shown: the title names the controller and the
  // statistics, read after it, are there.
  static bool ShowsStatus(const ControlReader& read) {
    return read.Title().rfind("Контроллер", 0) == 0 && !read.Text(kRunTimeText).empty();
  }
  bool WaitForStatus() {
    return WaitFor([&] { return ShowsStatus(read_); });
  }
  // The controller plugged in, the manager on it and the dialog open:
  // whether the dialog shows a whole status.
  bool OpenAnswered() {
    Controller();
    Manager();
    Open();
    return WaitForStatus();
  }
  std::vector<emu::CommandFrame> Log() {
    std::vector<emu::CommandFrame> frames;
    port_->With([&](emu::ControllerEmulator& e) { frames = e.Commands().Frames(); });
    return frames;
  }
  std::vector<uint32_t> Masks() {
    std::vector<uint32_t> masks;
    for (const emu::CommandFrame& f : Log()) masks.push_back(f.mask);
    return masks;
  }
  // The frames that carried an item of the given code.
  std::vector<emu::Bytes> Items(uint8_t code) {
    std::vector<emu::Bytes> items;
    for (const emu::CommandFrame& f : Log()) {
      if (!f.items.empty() && f.items[0] == code) items.push_back(f.items);
    }
    return items;
  }
  bool WaitForFrames(size_t count, int ms = 15000) {
    return WaitFor([&] { return Log().size() >= count; }, ms);
  }
  bool WaitForItem(uint8_t code, size_t count = 1) {
    return WaitFor([&] { return Items(code).size() >= count; });
  }
  void Click(int id) { SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

TEST_F(OldestWorker, ACycleReadsStatusAndStatisticsTheProfileOnlyAtStart) {
  Controller().With([](emu::ControllerEmulator& e) {
    e.Hw().stateBytes = {100, 0, 0, 98, 197};
    e.Stat().powerOns = 17;
    e.Stat().resets = 4;
  });
  Manager();
  Open(true);
  ASSERT_TRUE(WaitForFrames(10));
  const std::vector<uint32_t> masks = Masks();
  const std::vector<uint32_t> expected = {0x30,   0x80,        0x8000, kGprsFreeze, 0x80,
                                          0x8000, kGprsFreeze, 0x80,   0x8000,      kGprsFreeze};
  EXPECT_EQ(std::vector<uint32_t>(masks.begin(), masks.begin() + 10), expected);
  ASSERT_TRUE(WaitForStatus());
  EXPECT_EQ(read_.Text(kSupplyText), "12.44 В");
  EXPECT_EQ(read_.Text(kPowerOnsText), "17/4");
  EXPECT_EQ(read_.Title(), "Контроллер \"Quorvel\", ID=1234. Диагностика.");
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(OldestWorker, AControllerThatNeverAnswersGetsOnlyProfileReadsAndClosesPromptly) {
  Controller().With([](emu::ControllerEmulator& e) { e.Mute(0xFFFFFFFF); });
  Manager();
  Open(true);
  ASSERT_TRUE(WaitForFrames(4));
  const std::vector<emu::CommandFrame> log = Log();
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_EQ(log[i].mask, 0x30u) << i;
    // The read's 200 ms without an answer, then the wait of 300 ms.
    if (i) {
      EXPECT_GE(log[i].at - log[i - 1].at, std::chrono::milliseconds(480)) << i;
    }
  }
  EXPECT_EQ(read_.Title(), "Нет связи с контроллером.");
  for (int id : {kResetIn1Button, kDeleteReportsButton, kBatteryOffButton, kReportsButton, kCallButton, kPlayButton,
                 kResetSmsInButton, kOutBoxes[0]}) {
    EXPECT_FALSE(read_.Enabled(id)) << id;
  }
  const Clock::time_point clicked = Clock::now();
  Click(IDOK);
  ASSERT_TRUE(WaitFor([&] { return !dialog_->WorkerRunning(); }));
  // At most one unanswered read and a wait, with room for a loaded machine.
  EXPECT_LT(Clock::now() - clicked, std::chrono::milliseconds(200 + 300 + 1000));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(OldestWorker, UnansweredStatisticsEndTheCycleAndTheNextStartsWithTheProfile) {
  Controller().With([](emu::ControllerEmulator& e) { e.Mute(0x8000); });
  Manager();
  Open(true);
  ASSERT_TRUE(WaitForFrames(8));
  const std::vector<uint32_t> masks = Masks();
  const std::vector<uint32_t> expected = {0x30, 0x80, 0x8000, kGprsFreeze, 0x30, 0x80, 0x8000, kGprsFreeze};
  EXPECT_EQ(std::vector<uint32_t>(masks.begin(), masks.begin() + 8), expected);
}

TEST_F(OldestWorker, TheCounterResetAndTheDeletionSendTheirItems) {
  Controller().With([](emu::ControllerEmulator& e) {
    e.Hw().values24[0] = 555;
    e.Hw().fix.flags = 0x0F;
    for (int i = 0; i < 5; ++i) e.RecordPoint(emu::EmuPoint{});
  });
  Manager();
  Open();
  ASSERT_TRUE(WaitFor([&] { return read_.Text(kIn1CounterText) == "555"; }));

  Click(kResetIn1Button);
  ASSERT_TRUE(WaitForItem(kSetTlmetryCode));
  // Every output "unchanged" (2 in bits 9..0), the IN1 reset in bit 12.
  EXPECT_EQ(Items(kSetTlmetryCode)[0], (emu::Bytes{kSetTlmetryCode, 0x12, 0xAA}));
  EXPECT_TRUE(WaitFor([&] { return read_.Text(kIn1CounterText) == "0"; }));
  EXPECT_EQ(dialog_->PendingAction(), kOldestNoAction);

  uint32_t write = 0;
  port_->With([&](emu::ControllerEmulator& e) { write = e.Ring().Write(); });
  ASSERT_GT(write, 0u);
  Click(kDeleteReportsButton);
  ASSERT_TRUE(WaitForItem(kAckPointsCode));
  EXPECT_EQ(Items(kAckPointsCode)[0], (emu::Bytes{kAckPointsCode, uint8_t(write >> 8), uint8_t(write)}));
  EXPECT_TRUE(WaitFor([&] {
    bool done = false;
    port_->With([&](emu::ControllerEmulator& e) { done = e.Ring().Read() == e.Ring().Write(); });
    return done;
  }));
  EXPECT_TRUE(WaitFor([&] { return read_.Text(kUnreadText) == "0 (0%)"; }));
  EXPECT_EQ(BoxCount(kResetCounterQuestion), 1);
  EXPECT_EQ(BoxCount(kDeleteReportsQuestion), 1);
}

TEST_F(OldestWorker, TheBatteryQuestionFollowsTheSupplyFieldAndNoDropsTheAction) {
  struct Case {
    const char* name;
    uint8_t supplyRaw;
    bool statisticsMuted;  // the no-connection state has emptied the field
    int answer;
    const char* question;
  };
  const Case cases[] = {
      {"12.44 V", 98, false, IDNO, kBatteryOffWithSupplyQuestion},
      {"5.21 V", 41, false, IDNO, kBatteryOffOnlyPowerQuestion},
      {"empty field", 98, true, IDYES, kBatteryOffOnlyPowerQuestion},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Controller().With([&](emu::ControllerEmulator& e) {
      e.Hw().stateBytes[3] = c.supplyRaw;
      if (c.statisticsMuted) e.Mute(0x8000);
    });
    Manager();
    ScopedMessageBoxAnswers answers({c.answer});
    Open();
    ASSERT_TRUE(WaitFor([&] { return read_.Title().rfind("Контроллер", 0) == 0; }));
    Click(kBatteryOffButton);
    ASSERT_TRUE(WaitFor([&] { return !answers.Texts().empty(); }));
    EXPECT_EQ(answers.Texts()[0], c.question);
    EXPECT_EQ(answers.Requests()[0].type, MB_YESNO | MB_ICONWARNING);
    if (c.answer == IDYES) {
      EXPECT_TRUE(WaitFor([&] { return !Items(15).empty(); }));  // BatteryOff
    } else {
      ASSERT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kOldestNoAction; }));
      const size_t frames = Log().size();
      ASSERT_TRUE(WaitForFrames(frames + 4));
      EXPECT_TRUE(Items(15).empty());
      EXPECT_EQ(answers.Texts().size(), 1u);  // not asked again
    }
    dialog_.reset();
    manager_.reset();
    port_.reset();
  }
}

TEST_F(OldestWorker, TheCallCarriesTheDigitsAndTheFlagTheMelodyItsNumberAndVolume) {
  Controller();
  Manager();
  Open(false, 0x12C);  // volume 300: low byte 44
  ASSERT_TRUE(WaitForStatus());
  const HWND h = dialog_->GetSafeHwnd();
  SetDlgItemText(h, kPhoneEdit, "+79120000000");
  Click(kCallButton);
  EXPECT_EQ(dialog_->phoneNumber, "+79120000000");
  ASSERT_TRUE(WaitForItem(kSetVcCallCode));
  // Bit 7 of the flag byte: the number had a "+"; the digits in BCD, 0xF in front.
  EXPECT_EQ(Items(kSetVcCallCode)[0],
            (emu::Bytes{kSetVcCallCode, 0x80, 0xFF, 0xFF, 0xF7, 0x91, 0x20, 0x00, 0x00, 0x00}));

  // An empty number still sends the call, with eight zero bytes.
  SetDlgItemText(h, kPhoneEdit, "");
  Click(kCallButton);
  ASSERT_TRUE(WaitForItem(kSetVcCallCode, 2));
  EXPECT_EQ(Items(kSetVcCallCode)[1], (emu::Bytes{kSetVcCallCode, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(dialog_->phoneNumber, "");

  ComboSetCurSel(h, kMelodyCombo, 8);  // "9"
  Click(kPlayButton);
  ASSERT_TRUE(WaitForItem(kPlayTstMlyCode));
  EXPECT_EQ(Items(kPlayTstMlyCode)[0], (emu::Bytes{kPlayTstMlyCode, 9, 44}));
  EXPECT_EQ(dialog_->melodyIndex, 8);
  EXPECT_TRUE(WaitFor([&] { return dialog_->PendingAction() == kOldestNoAction; }));
}

TEST_F(OldestWorker, TwoResetsBeforeTheNextCycleSendOneClrStatWithBothSets) {
  Controller();
  Manager();
  // While the worker waits for the battery question, both resets are pressed.
  std::vector<std::string> asked;
  SetMessageBoxAnswerer([&](const MessageBoxRequest& r) {
    asked.push_back(r.text);
    if (r.text != kBatteryOffWithSupplyQuestion && r.text != kBatteryOffOnlyPowerQuestion) return IDYES;
    Click(kResetSmsInButton);
    Click(kResetSmsOutButton);
    return IDNO;
  });
  Open();
  ASSERT_TRUE(WaitForStatus());
  Click(kBatteryOffButton);
  ASSERT_TRUE(WaitForItem(kClrStatCode));
  ASSERT_TRUE(WaitFor([&] { return dialog_->PendingClrStatFlags() == 0; }));
  const size_t frames = Log().size();
  ASSERT_TRUE(WaitForFrames(frames + 3));
  ASSERT_EQ(Items(kClrStatCode).size(), 1u);
  EXPECT_EQ(Items(kClrStatCode)[0], (emu::Bytes{kClrStatCode, 0, 0, 0, 0x07}));
  dialog_.reset();
  SetMessageBoxAnswerer({});
  EXPECT_EQ(asked.size(), 3u);
}

TEST_F(OldestWorker, ATickedBoxIsSentOnceAndASilentControllerStopsTheOutputLoop) {
  Controller().With([](emu::ControllerEmulator& e) { SetOutputBits(e.Hw(), 0x08); });  // OUT1 on
  Manager();
  Open();
  ASSERT_TRUE(WaitForStatus());
  EXPECT_TRUE(read_.Checked(kOutBoxes[0]));
  EXPECT_TRUE(Items(kSetTlmetryCode).empty());

  CheckDlgButton(dialog_->GetSafeHwnd(), kOutBoxes[3], BST_CHECKED);  // OUT4 on
  ASSERT_TRUE(WaitForItem(kSetTlmetryCode));
  // Field 3 on (1 in bits 7..6), the others unchanged, no reset.
  EXPECT_EQ(Items(kSetTlmetryCode)[0], (emu::Bytes{kSetTlmetryCode, 0x02, 0x6A}));
  const size_t frames = Log().size();
  ASSERT_TRUE(WaitForFrames(frames + 4));
  EXPECT_EQ(Items(kSetTlmetryCode).size(), 1u);  // the controller follows now

  port_->With([](emu::ControllerEmulator& e) { e.Mute(kTlmetry); });
  // A label click toggles its box, as a click on the box would.
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kOut1Label + 1, STN_CLICKED), 0);
  SendMessage(dialog_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(kOut1Label + 4, STN_CLICKED), 0);
  EXPECT_TRUE(read_.Checked(kOutBoxes[1]));
  ASSERT_TRUE(WaitForItem(kSetTlmetryCode, 3));
  dialog_.reset();
  const std::vector<emu::Bytes> items = Items(kSetTlmetryCode);
  // OUT2 on, again and again; OUT5 never while OUT2 goes unanswered.
  for (size_t i = 1; i < items.size(); ++i) EXPECT_EQ(items[i], (emu::Bytes{kSetTlmetryCode, 0x02, 0xA6})) << i;
}

TEST_F(OldestWorker, CloseEndsTheDialogWithIdOkAfterTheExchange) {
  Controller();
  Manager();
  CTestDlg dialog(manager_.get(), false, 5, false);
  bool checked = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      ASSERT_TRUE(WaitFor([&] { return ShowsStatus(ControlReader(d.GetSafeHwnd())); }));
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      checked = true;
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
  }
  EXPECT_TRUE(checked);
  EXPECT_FALSE(dialog.WorkerRunning());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(OldestWorker, ASilentLineClosesPromptly) {
  for (bool babble : {false, true}) {
    SCOPED_TRACE(babble ? "babbling" : "silent");
    SilentLine(OldestController(), babble);
    CTestDlg dialog(manager_.get(), false, 5, false);
    Clock::duration took{};
    EXPECT_EQ(ClosedAfter(dialog, 800, took), IDOK);
    EXPECT_LT(took, std::chrono::milliseconds(200 + 300 + 1000));
    EXPECT_FALSE(dialog.WorkerRunning());
    manager_.reset();
    port_.reset();
  }
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(OldestWorker, APortThatVanishesShowsNoConnectionAndTheDialogFollowsItsReturn) {
  ASSERT_TRUE(OpenAnswered());
  port_->Unplug();
  ASSERT_TRUE(WaitFor([&] { return read_.Title() == "Нет связи с контроллером."; }));
  ASSERT_TRUE(port_->Plug());
  manager_->OpenPort();
  EXPECT_TRUE(WaitForStatus());
  const Clock::time_point clicked = Clock::now();
  Click(IDOK);
  ASSERT_TRUE(WaitFor([&] { return !dialog_->WorkerRunning(); }));
  EXPECT_LT(Clock::now() - clicked, std::chrono::milliseconds(1500));
}

TEST_F(OldestWorker, TheReportViewerOpensAfterTheWorkerAndANewWorkerKeepsTheBoxes) {
  ASSERT_TRUE(OpenAnswered());
  CheckDlgButton(dialog_->GetSafeHwnd(), kOutBoxes[2], BST_CHECKED);  // a wish made before
  // Counted while the viewer is open: the new worker may have sent before
  // this thread looks again.
  size_t frames = 0;
  EXPECT_TRUE(ViewedReports(resources::kOldestReportDialog, kReportsButton, [&] {
    frames = Log().size();
    Sleep(1000);
    EXPECT_EQ(Log().size(), frames);  // no exchange of the diagnostics while it is open
  }));
  EXPECT_TRUE(dialog_->WorkerRunning());
  ASSERT_TRUE(WaitForFrames(frames + 2));
  EXPECT_EQ(Log()[frames].mask, 0x30u);  // a new worker reads the profile first
  // The boxes are not taken from the controller again: the wish is sent.
  ASSERT_TRUE(WaitForItem(kSetTlmetryCode));
  EXPECT_EQ(Items(kSetTlmetryCode).back(), (emu::Bytes{kSetTlmetryCode, 0x02, 0x9A}));
  EXPECT_TRUE(read_.Checked(kOutBoxes[2]));
}

TEST_F(OldestWorker, TheExtendedModeShowsItsResetsAtOnceAndTheTitleAtTheNextStatus) {
  ASSERT_TRUE(OpenAnswered());
  SwitchExtendedModeOn({kResetRunTimeButton, kResetPowerOnsButton, kResetSimChangesButton});
  EXPECT_TRUE(TitleSaysExtended());
}

}  // namespace
}  // namespace qv::test
