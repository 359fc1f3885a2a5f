// The main dialog's menu commands, hot keys and window messages against an
// emulated controller.
#include <cstring>

#include "diagnostics/gsm_diagnostics_dialog.h"
#include "diagnostics/oldest_diagnostics_dialog.h"
#include "engine/commands.h"
#include "engine/create_cmd.h"
#include "link/connection_manager.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "platform/hot_keys.h"
#include "platform/recording_window.h"
#include "platform/shell.h"
#include "resources/diagnostics_ids.h"
#include "resources/service_dialogs.h"
#include "resources/tool_dialogs.h"
#include "tools/firmware_update_dialog.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

constexpr int kAboutDialogId = 195;

// Each helper works through window messages, so a test takes the same route into the dialog as a
// menu click or a key press. SendMessage returns only after the handler has finished, modal
// dialogs included, so results can be checked on the next line.
class MainDialogCommands : public MainDialogFixture {
 protected:
  // The controller has to be in place before Start(), and the wait for the link flag keeps a test
  // from sending link-dependent commands too early. A failed wait is only recorded, because a
  // function that returns a reference cannot use ASSERT.
  CQuorvelRSetupDlg& StartWith(uint8_t devType, uint32_t fw = 104) {
    Controller(DefaultKeyController(devType, fw));
    CQuorvelRSetupDlg& dlg = Start();
    EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
    return dlg;
  }
  void Command(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // GlobalAddAtom returns the same atom for the same string, so the name alone yields the id in
  // wParam. lParam stays 0, so the key and its modifiers are not passed along.
  void HotKey(const char* atomName) { SendMessage(Hwnd(), WM_HOTKEY, GlobalAddAtom(atomName), 0); }
  int Frames() { return port_->Stats().commandFrames; }
};

// What a modal hook saw of one tool dialog.
struct Opened {
  std::vector<int> ids;
  // Both flags start with the values expected outside a hand-over, so a tool dialog case fails if
  // the hook never ran. They keep only the last dialog's state, while ids gathers one entry per
  // dialog.
  bool busyInside = false;
  bool pollInside = true;
};

// The hook holds references to opened and dlg, so both must outlive the returned object. Every
// modal dialog opened while it exists is recorded and closed at once with the given result, which
// lets a blocking command return.
ScopedModalHook RecordAndClose(Opened& opened, CQuorvelRSetupDlg& dlg, int result = IDOK) {
  return ScopedModalHook([&opened, &dlg, result](CDialog& d) {
    opened.ids.push_back(d.Template().id);
    opened.busyInside = dlg.Busy();
    opened.pollInside = dlg.PollRunning();
    d.EndDialog(result);
  });
}

TEST_F(MainDialogCommands, EachToolCommandOpensItsDialogInsideTheHandOver) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  struct Case {
    int command;
    int dialog;
    bool toolFrame;  // busy and the poll stopped while it is open
  };
  // For a toolFrame row the dialog must see Busy() true and the poll stopped. The other rows
  // expect the reverse, so a hand-over around About, for example, would fail too.
  const Case cases[] = {
      {res::kCmdDiagnostics, res::kGsmDiagnosticsDialog, true},
      {res::kCmdReports, res::kReportDialog, true},
      {res::kCmdExport, res::kExportDialog, true},
      {res::kCmdFirmwareUpdate, res::kFirmwareUpdateDialog, true},
      {res::kCmdFuelCalibration, res::kFuelCalibrationDialog, true},
      {res::kCmdConsole, res::kConsoleDialog, true},
      {res::kCmdServerConnection, res::kServerConnectionDialog, false},
      {res::kCmdAbout, kAboutDialogId, false},
      {res::kCmdSoundTest, res::kSoundTestDialog, false},
  };
  {
    // This block ends the hook's life before the loop installs one of its own. One recorded id for
    // two messages shows that the second opened nothing.
    Opened opened;
    ScopedModalHook hook = RecordAndClose(opened, dlg);
    SendMessage(Hwnd(), WM_SYSCOMMAND, 16 + 5, 0);  // the About commands of the system menu
    SendMessage(Hwnd(), WM_SYSCOMMAND, 32, 0);      // not one of them
    EXPECT_EQ(opened.ids, std::vector<int>{kAboutDialogId});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Opened opened;
    {
      // The server connection dialog is ended with IDCANCEL so that the test does not go down its
      // accepting path.
      ScopedModalHook hook = RecordAndClose(opened, dlg, c.dialog == res::kServerConnectionDialog ? IDCANCEL : IDOK);
      Command(c.command);
    }
    EXPECT_EQ(opened.ids, std::vector<int>{c.dialog});
    EXPECT_EQ(opened.busyInside, c.toolFrame);
    EXPECT_EQ(opened.pollInside, !c.toolFrame);
    // Busy() must be clear as soon as the command returns, but the poll may restart later and is
    // waited for. The next row needs that wait as well, since a non-tool dialog is expected to
    // find the poll running.
    EXPECT_FALSE(dlg.Busy());
    EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
  }
  EXPECT_TRUE(boxes_.Texts().empty());
}

struct ModelDialogs {
  uint8_t devType;
  uint32_t fw;
  int diagnostics;
  int reports;
};

class DialogsByModel : public MainDialogCommands, public ::testing::WithParamInterface<ModelDialogs> {};

TEST_P(DialogsByModel, DiagnosticsAndReportsFollowTheModel) {
  const ModelDialogs m = GetParam();
  CQuorvelRSetupDlg& dlg = StartWith(m.devType, m.fw);
  Opened opened;
  {
    // One record serves both commands, so ids also proves the order: diagnostics first, then
    // reports.
    ScopedModalHook hook = RecordAndClose(opened, dlg);
    Command(res::kCmdDiagnostics);
    Command(res::kCmdReports);
  }
  EXPECT_EQ(opened.ids, (std::vector<int>{m.diagnostics, m.reports}));
}

// Type 0 has its own dialog for both commands. Types 5, 6 and 7 differ in diagnostics but share
// one report dialog.
INSTANTIATE_TEST_SUITE_P(Models, DialogsByModel,
                         ::testing::Values(ModelDialogs{0, 49, res::kOldestDiagnosticsDialog, res::kOldestReportDialog},
                                           ModelDialogs{5, 104, res::kGsmDiagnosticsDialog, res::kReportDialog},
                                           ModelDialogs{6, 101, res::kWifiDiagnosticsDialog, res::kReportDialog},
                                           ModelDialogs{7, 104, res::kStDiagnosticsDialog, res::kReportDialog}));

// The WiFi dialog on the main dialog's manager shows the controller's WiFi
// state; closing it ends it with 1 and no exit.
TEST_F(MainDialogCommands, TheWifiDiagnosticsShowsTheControllersWifiState) {
  emu::EmulatorConfig config = DefaultKeyController(6, 108);
  config.hw.wifiMac = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
  // The level 67 is shown as "-67", and the final 1 makes the padlock visible. The MAC bytes above
  // appear as twelve hex digits without separators.
  config.hw.networks = {emu::WifiNetwork{"office", {1, 2, 3, 4, 5, 6}, 67, 1}};
  Controller(config);
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  std::string mac, network, level;
  bool padlock = false;
  int id = 0;
  {
    ScopedModalHook hook([&](CDialog& d) {
      id = d.Template().id;
      const HWND h = d.GetSafeHwnd();
      // The text is filled in only after the controller has answered, so the other fields are read
      // after this wait. It is an EXPECT so that a timeout still reaches the click below that
      // closes the dialog.
      EXPECT_TRUE(WaitFor([&] { return GetDlgItemText(h, res::diag::kWifiMacText) == "001A2B3C4D5E"; }));
      mac = GetDlgItemText(h, res::diag::kWifiMacText);
      network = GetDlgItemText(h, res::diag::kNetworkNames[0]);
      level = GetDlgItemText(h, res::diag::kNetworkLevels[0]);
      padlock = HasVisibleStyle(GetDlgItem(h, res::diag::kNetworkLocks[0]));
      // A click on OK runs the dialog's own closing path, which a direct EndDialog would skip.
      SendMessage(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    Command(res::kCmdDiagnostics);
  }
  EXPECT_EQ(id, res::kWifiDiagnosticsDialog);
  EXPECT_EQ(mac, "001A2B3C4D5E");
  EXPECT_EQ(network, "office");
  EXPECT_EQ(level, "-67");
  EXPECT_TRUE(padlock);
  EXPECT_FALSE(dlg.Busy());
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(MainDialogCommands, TheOldestDiagnosticsGetsTheSettingsAndGivesBackTheLastPhone) {
  // The settings must be on disk before the dialog starts, or it would not pick them up.
  WriteSettings([](CAppSettings& s) {
    s.LastPhone = "+79120000001";
    s.TimeParam = -1;
    s.TimeBias = TimeOfDay{true, 5400};
  });
  CQuorvelRSetupDlg& dlg = StartWith(0, 49);
  bool checked = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      // The cast to a reference throws if another dialog type opens, so the checks below cannot
      // run on the wrong one.
      auto& test = dynamic_cast<CTestDlg&>(d);
      EXPECT_EQ(test.NotifyWnd, Hwnd());
      EXPECT_EQ(test.phoneNumber, "+79120000001");
      EXPECT_EQ(test.TimeParam, -1);
      EXPECT_EQ(test.TimeBias.seconds, 5400);
      // This stands for a number typed by the user. The main dialog must take it back from the
      // member after the dialog ends.
      test.phoneNumber = "89121112233";
      checked = true;
      d.EndDialog(IDOK);
    });
    Command(res::kCmdDiagnostics);
  }
  // The expectations inside the hook count only if the hook ran.
  ASSERT_TRUE(checked);
  EXPECT_EQ(dlg.Settings().LastPhone, "89121112233");
  // A fresh settings object reads the folder again, which proves that the number was saved and not
  // just kept in memory.
  CAppSettings stored(folder_.Path());
  stored.ReadSettings();
  EXPECT_EQ(stored.LastPhone, "89121112233");
}

// The dialog opens on the file chosen last, the second time in a run too.
TEST_F(MainDialogCommands, TheFirmwareDialogWorksOnTheManagersImageAndOpensOnTheFileChosenLast) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  const std::string chosen = folder_.Path() + "/chosen.prg";
  WriteAll(chosen, std::string(64, '\0'));
  std::vector<std::string> shownPaths;
  for (int opening = 0; opening < 2; ++opening) {
    // The prepared answer stands in for the user's choice in the file dialog. Only the first
    // opening clicks the button that asks for it.
    ScopedShellAnswers answers({chosen});
    ScopedModalHook hook([&](CDialog& d) {
      auto& update = dynamic_cast<CUpdatePODlg&>(d);
      // Comparing pointers shows that the dialog works on the manager's own image buffer, not on a
      // copy. The key table is compared by content only.
      EXPECT_EQ(update.imageBuffer, dlg.Manager()->GetFirmwareImage());
      EXPECT_EQ(0, std::memcmp(&update.keyTable, &dlg.Manager()->GetKeyTable(), sizeof update.keyTable));
      shownPaths.push_back(update.GetFilePath());
      // The second opening chooses nothing, so its path can only come from what the first one left
      // in the settings.
      if (opening == 0) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(res::kChooseImageButton, BN_CLICKED), 0);
      EXPECT_NE(GetDlgItemText(d.GetSafeHwnd(), res::kImagePathText), kFileNotFoundText);
      d.EndDialog(IDOK);
    });
    Command(res::kCmdFirmwareUpdate);
    EXPECT_EQ(dlg.Settings().UpdFilePath, chosen);
  }
  ASSERT_EQ(shownPaths.size(), 2u);
  EXPECT_EQ(shownPaths[0], dlg.Manager()->GetUpdateFilePath());  // the one loaded at start
  EXPECT_EQ(shownPaths[1], chosen);
}

struct PhotoCase {
  uint8_t devType;
  uint32_t fw;
  uint8_t sdByte;  // what the controller reports of its card
  bool offered;
};

class PhotosByModel : public MainDialogCommands, public ::testing::WithParamInterface<PhotoCase> {};

// Photos only for type 5 from firmware 103, and only with a card.
TEST_P(PhotosByModel, PhotosNeedTheModelThatTakesPhotoRequestsAndAnSdCard) {
  const PhotoCase c = GetParam();
  emu::EmulatorConfig config = DefaultKeyController(c.devType, c.fw);
  config.hw.sdByte = c.sdByte;
  Controller(config);
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  Opened opened;
  {
    ScopedModalHook hook = RecordAndClose(opened, dlg);
    Command(res::kCmdPhotos);
  }
  // A refusal must both open no dialog and show the box. An offer must open the dialog without any
  // box.
  if (c.offered) {
    EXPECT_EQ(opened.ids, std::vector<int>{res::kPhotoDialog});
    EXPECT_TRUE(boxes_.Texts().empty());
  } else {
    EXPECT_TRUE(opened.ids.empty());
    EXPECT_TRUE(SawBox("У контроллера не обнаружена SD-карта"));
  }
  EXPECT_FALSE(dlg.Busy());
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

// The type 5 rows mark the limits: firmware 103 with a card is accepted, 102 with a card is
// refused, and 104 without a card is refused. The remaining types report a card and are still
// refused, with the same box.
INSTANTIATE_TEST_SUITE_P(Models, PhotosByModel,
                         ::testing::Values(PhotoCase{5, 104, 0, false}, PhotoCase{5, 104, 1, true},
                                           PhotoCase{5, 103, 1, true}, PhotoCase{5, 102, 1, false},
                                           PhotoCase{0, 49, 1, false}, PhotoCase{4, 115, 1, false},
                                           PhotoCase{6, 108, 1, false}, PhotoCase{7, 104, 1, false}));

// Over any modal window (About here; a box or the key prompt of a worker
// alike) the command keys start nothing: an action begun there would wait for
// the exchange that waits for that window's answer.
TEST_F(MainDialogCommands, CommandHotKeysStartNothingOverAModalWindow) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  std::vector<int> ids;
  int framesBefore = 0, framesAfter = 0;
  {
    ScopedModalHook hook([&](CDialog& d) {
      ids.push_back(d.Template().id);
      // A dialog opened by one of the keys would enter this same hook. The guard keeps it from
      // sending the keys again, so it is merely recorded and closed, and the id check then fails.
      if (ids.size() == 1) {
        // The poll keeps running under About and sends frames of its own, so the two counts are
        // taken directly around the keys with no wait between them.
        framesBefore = Frames();
        for (const char* key : {"Ctrl-R", "Ctrl-W", "Ctrl-D", "Ctrl-M"}) HotKey(key);
        framesAfter = Frames();
        HotKey("ctr+Alt+F10");  // the extended mode still switches
      }
      d.EndDialog(IDOK);
    });
    Command(res::kCmdAbout);
  }
  EXPECT_EQ(ids, std::vector<int>{kAboutDialogId});
  EXPECT_EQ(framesAfter, framesBefore);
  EXPECT_TRUE(dlg.ExtendedMode());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(MainDialogCommands, CommandHotKeysAreIgnoredWhileAToolDialogIsOpen) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  std::vector<int> ids;
  bool extendedReached = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      ids.push_back(d.Template().id);
      if (ids.size() == 1) {
        HotKey("Ctrl-R");  // no read over the open dialog: its hand-over would restart the poll
        HotKey("Ctrl-M");  // no second tool dialog
        EXPECT_FALSE(dlg.PollRunning());
        HotKey("ctr+Alt+F10");  // the extended mode still switches
        // The flag is read from the open dialog itself, so this checks that the switch was passed
        // on to it and not only stored in the main dialog.
        extendedReached = dynamic_cast<CQV3TestDlg&>(d).ExtendedMode();
      }
      d.EndDialog(IDOK);
    });
    HotKey("Ctrl-D");
  }
  EXPECT_EQ(ids, std::vector<int>{res::kGsmDiagnosticsDialog});
  EXPECT_TRUE(extendedReached);
  EXPECT_TRUE(dlg.ExtendedMode());
  EXPECT_EQ(dlg.GetWindowText(), "Quorvel-Setup (расширенный режим)");
}

TEST_F(MainDialogCommands, HotKeysReachTheirCommandsAndTheLinkKeysNeedTheLink) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  Opened opened;
  {
    ScopedModalHook hook = RecordAndClose(opened, dlg);
    HotKey("Ctrl-D");
    HotKey("Ctrl-M");
    HotKey("Ctrl-E");
    HotKey("Ctrl-U");
  }
  EXPECT_EQ(opened.ids, (std::vector<int>{res::kGsmDiagnosticsDialog, res::kReportDialog, res::kExportDialog,
                                          res::kFirmwareUpdateDialog}));

  port_->Unplug();
  // Pulling the plug does not clear the link flag at once. Keys sent before it falls would still
  // count as linked.
  ASSERT_TRUE(WaitFor([&] { return !dlg.LinkFlag(); }, 3000));
  // The record is reused, so the four ids from the first half must go before the check for
  // emptiness.
  opened.ids.clear();
  {
    ScopedModalHook hook = RecordAndClose(opened, dlg);
    HotKey("Ctrl-U");
    HotKey("Ctrl-W");
  }
  EXPECT_TRUE(opened.ids.empty());
}

TEST_F(MainDialogCommands, TheExtendedModeTogglesAndReachesEveryRegisteredWindow) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  RecordingWindow child;
  // wParam is the slot and lParam the window to be told about the extended mode.
  SendMessage(Hwnd(), WM_QV_REGISTER_CHILD, 1, HwndToLParam(child.GetSafeHwnd()));
  SendMessage(Hwnd(), WM_QV_REGISTER_CHILD, 2, HwndToLParam(Hwnd()));  // no such slot: ignored

  // Either key flips the current state: F11 turns the mode on here and F10 turns it off again.
  HotKey("ctr+Alt+F11");
  EXPECT_TRUE(dlg.ExtendedMode());
  HotKey("ctr+Alt+F10");
  EXPECT_FALSE(dlg.ExtendedMode());
  EXPECT_EQ(dlg.GetWindowText(), "Quorvel-Setup");

  const auto records = child.Records(WM_QV_EXTENDED_MODE);
  // The count shows one message per switch, and it must hold before the records are indexed.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].wParam, 1u);
  EXPECT_EQ(records[1].wParam, 0u);
}

TEST_F(MainDialogCommands, AClosedDiagnosticsDialogGetsNothingAfterwards) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  {
    ScopedModalHook hook([](CDialog& d) { d.EndDialog(IDOK); });
    Command(res::kCmdDiagnostics);  // it registered itself in slot 0 and is gone now
  }
  // Two presses give two notifications that could reach a stale slot, and an even number leaves
  // the mode off.
  HotKey("ctr+Alt+F10");
  HotKey("ctr+Alt+F10");
  EXPECT_FALSE(dlg.ExtendedMode());
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(MainDialogCommands, AnExitAskedByDiagnosticsAndCancelledLeavesTheProgramUsable) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  MarkModified();
  // The answer is queued beforehand because the question comes up inside the blocking Command
  // call. The modified mark is what makes the question appear.
  boxes_.Push(IDCANCEL);  // the exit question
  {
    ScopedModalHook hook([](CDialog& d) {
      // The hook sets the member that the main dialog looks at once the diagnostics has closed.
      dynamic_cast<CQV3TestDlg&>(d).exitRequested = 1;
      d.EndDialog(IDOK);
    });
    Command(res::kCmdDiagnostics);
  }
  EXPECT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_FALSE(dlg.ExitStarted());
  EXPECT_FALSE(dlg.Busy());
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(MainDialogCommands, AnExitAskedByDiagnosticsEndsTheProgram) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  {
    // The profile is unmodified here, so no answer to an exit question is queued.
    ScopedModalHook hook([](CDialog& d) {
      dynamic_cast<CQV3TestDlg&>(d).exitRequested = 1;
      d.EndDialog(IDOK);
    });
    Command(res::kCmdDiagnostics);
  }
  EXPECT_TRUE(dlg.ExitStarted());
}

TEST_F(MainDialogCommands, DirectAccessInTheDiagnosticsEndsTheProgram) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  bool clicked = false;
  {
    ScopedModalHook hook([&](CDialog& d) {
      if (d.Template().id != res::kGsmDiagnosticsDialog) return;
      const HWND h = d.GetSafeHwnd();
      // The first good status enables the button; the question and the
      // message take their first button.
      ASSERT_TRUE(WaitFor([&] { return IsWindowEnabled(GetDlgItem(h, 1208)); }));
      // The hook never calls EndDialog: this click has to lead the dialog to its own end,
      // otherwise Command would not return.
      SendMessage(h, WM_COMMAND, MAKEWPARAM(1208, BN_CLICKED), 0);
      clicked = true;
    });
    Command(res::kCmdDiagnostics);  // returns once the dialog ended by itself
  }
  EXPECT_TRUE(clicked);
  EXPECT_TRUE(dlg.ExitStarted());
  // commandsSeen holds the commands as bits, so masking one of them ignores whatever else was
  // sent.
  EXPECT_EQ(port_->Stats().commandsSeen & 0x8000000u, 0x8000000u);  // GetTechPrm reached the controller
}

TEST_F(MainDialogCommands, TimeSettingsKeepTheOffsetsTimeOfDay) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  struct Case {
    WPARAM timeParam;
    LPARAM seconds;
    int32_t storedParam;
    const char* storedBias;
  };
  // An offset is stored as a time of day, so a negative one wraps around midnight: 86400 - 3600 =
  // 82800 seconds, or 23:00:00. The parameter -1 travels as a huge unsigned WPARAM and must come
  // back as -1.
  const Case cases[] = {
      {1, 5400, 1, "01:30:00"},
      {static_cast<WPARAM>(-1), 5400, -1, "01:30:00"},
      {1, -3600, 1, "23:00:00"},
      {3, 0, 3, "00:00:00"},
  };
  for (const Case& c : cases) {
    SendMessage(Hwnd(), WM_QV_TIME_SETTINGS, c.timeParam, c.seconds);
    CAppSettings stored(folder_.Path());
    stored.ReadSettings();
    EXPECT_EQ(stored.TimeParam, c.storedParam);
    EXPECT_EQ(FormatTimeOfDay(stored.TimeBias), c.storedBias);
    EXPECT_EQ(dlg.Settings().TimeParam, c.storedParam);
  }
}

TEST_F(MainDialogCommands, TheMelodyTestPlaysAtTheVoicePagesVolume) {
  CQuorvelRSetupDlg& dlg = StartWith(5);
  // wParam 0 asks for a melody. The 709 in lParam must reach the controller as 9, followed by the
  // volume byte.
  SendMessage(Hwnd(), WM_QV_TEST_REQUEST, 0, 709);
  std::vector<uint8_t> args;
  port_->With([&](emu::ControllerEmulator& e) { args = e.LastMelodyArgs(); });
  EXPECT_EQ(args, (std::vector<uint8_t>{9, static_cast<uint8_t>(dlg.TabHost().GetVoiceVolume())}));
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(MainDialogCommands, TheTestCallDialsTheNumberAndMarksAPlusAsInternational) {
  StartWith(5);
  struct Case {
    const char* typed;
    const char* digits;
    uint8_t flagByte;
  };
  // The plus is dropped from the digits and survives only as 0x80 in the flag byte. Without a plus
  // the flag is 0x00 and the digits stay as typed.
  const Case cases[] = {{"+79121234567", "79121234567", 0x80}, {"89121234567", "89121234567", 0x00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    std::string number = c.typed;
    // lParam carries a bare pointer, which stays valid because number lives until the synchronous
    // call has returned.
    SendMessage(Hwnd(), WM_QV_TEST_REQUEST, 1, reinterpret_cast<LPARAM>(number.c_str()));
    std::vector<uint8_t> args;
    port_->With([&](emu::ControllerEmulator& e) { args = e.LastCallArgs(); });
    uint8_t bcd[8] = {};
    ASSERT_TRUE(ParseBcdNumber(c.digits, bcd));
    // The expected arguments are nine bytes: the flag, then the eight bytes of the packed number.
    std::vector<uint8_t> expected{c.flagByte};
    expected.insert(expected.end(), bcd, bcd + 8);
    EXPECT_EQ(args, expected);
  }
}

TEST_F(MainDialogCommands, TheSoundTestDialogsButtonsReachTheController) {
  StartWith(5);
  {
    ScopedModalHook hook([&](CDialog& d) {
      const HWND sound = d.GetSafeHwnd();
      // The melody is selected and the number entered before their buttons are clicked, since each
      // click acts on what its control holds at that moment.
      ComboSetCurSel(sound, 1098, 3);
      SendMessage(sound, WM_COMMAND, MAKEWPARAM(1100, BN_CLICKED), 0);
      SetDlgItemText(sound, 1102, "+79120000002");
      SendMessage(sound, WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), 0);
      d.EndDialog(IDOK);
    });
    Command(res::kCmdSoundTest);
  }
  std::vector<uint8_t> melody;
  std::vector<uint8_t> call;
  port_->With([&](emu::ControllerEmulator& e) {
    melody = e.LastMelodyArgs();
    call = e.LastCallArgs();
  });
  // The sizes are asserted before indexing: a melody is its number and a volume, a call is the
  // flag and eight number bytes. Selection 3 arrives as 3, and the plus sets 0x80.
  ASSERT_EQ(melody.size(), 2u);
  EXPECT_EQ(melody[0], 3);
  ASSERT_EQ(call.size(), 9u);
  EXPECT_EQ(call[0], 0x80);
}

}  // namespace
}  // namespace qv::test
