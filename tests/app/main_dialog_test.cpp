// The main dialog from start to exit against an emulated controller.
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <set>
#include <string>

#include "app/quorvel_setup_app.h"
#include "common/mac_address.h"
#include "common/profile_file.h"
#include "engine/hwinfo.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/status_bar.h"
#include "platform/value_controls.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Takes the main dialog from start-up to exit while an emulated controller answers on COM1. A test
// first sets up what the dialog will meet (emulator, settings, files, modal hooks, queued box
// answers) and then creates the dialog, because the start-up already uses them. Start() returns
// once the start-up worker has finished and the poll runs, so what the worker did is checked
// directly, while the tab set and the link go through WaitFor, which serves window messages
// meanwhile. The exit tests watch ExitStarted(), the recorded boxes and the poll to tell an exit
// that went through from one that was called off.
class MainDialogStart : public MainDialogFixture {};

TEST_F(MainDialogStart, ReadsTheProfileOfAPresentControllerAndShowsItsTabSet) {
  // Type 7 must come back as the ST tab set, firmware 104 as "1.04" and the id as "ID=4321" in the
  // status bar.
  Controller(DefaultKeyController(7, 104, 4321));
  CQuorvelRSetupDlg& dlg = Start();

  // Compared as packed wire parts, so only what PackProfil sends for type 7 and firmware 104 has
  // to match, not every byte of the struct.
  EXPECT_EQ(WireParts(dlg.WorkingProfile(), 7, 104), WireParts(DistinctProfile(7001, "10.1.2.3"), 7, 104));
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_FALSE(Enabled(res::kDeleteProfileButton));
  // Start() does not wait for the tab set or the link; the buttons and status texts below are read
  // without waiting, so both must be there first.
  EXPECT_TRUE(WaitFor([&] { return dlg.TabHost().Kind() == ModelKind::kSt; }));
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  EXPECT_TRUE(Enabled(res::kReadProfileButton));
  EXPECT_TRUE(Enabled(res::kWriteProfileButton));
  EXPECT_EQ(dlg.StatusBar().GetText(0), "Контроллер \"Quorvel ST\". ID=4321. Версия ПО: 1.04");
  EXPECT_EQ(dlg.StatusBar().GetText(2), "COM1: ОК");
  EXPECT_EQ(dlg.GetWindowText(), "Quorvel-Setup");
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(MainDialogStart, ShowsTheStartDialogUntilTheControllerAppears) {
  EmulatedComPort& controller = Controller(DefaultKeyController(), false);
  int startDialogs = 0;
  // Installed before Start(), as the start dialog opens during it. The hook sees other modal
  // dialogs too, hence the check of the template id.
  ScopedModalHook hook([&](CDialog& d) {
    if (d.Template().id != res::kStartDialog) return;
    ++startDialogs;
    controller.Plug();  // the probe finds it and the dialog closes by itself
  });
  CQuorvelRSetupDlg& dlg = Start();

  EXPECT_EQ(startDialogs, 1);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_EQ(WireParts(dlg.WorkingProfile(), 5, 104), WireParts(DistinctProfile(7001, "10.1.2.3"), 5, 104));
  EXPECT_TRUE(WaitFor([&] { return dlg.LinkFlag(); }));
  EXPECT_EQ(dlg.TabHost().Kind(), ModelKind::kGsm5);
}

TEST_F(MainDialogStart, AControllerTheStartDialogFindsKeepsItsOwnTabSet) {
  // Type 7 is chosen because the model list stands on another entry: a tab set taken from the list
  // would give a different kind.
  EmulatedComPort& controller = Controller(DefaultKeyController(7, 104, 4321), false);
  ScopedModalHook hook([&](CDialog& d) {
    if (d.Template().id == res::kStartDialog) controller.Plug();
  });
  // Start() is not used here: it waits until the poll runs, and the poll would hide which step
  // chose the tab set.
  dialog_ = std::make_unique<CQuorvelRSetupDlg>();
  ASSERT_TRUE(dialog_->Create());
  // Held before the first poll, which would identify the controller again.
  dialog_->StopPresencePoll();
  ASSERT_TRUE(dialog_->StartupDone());
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_EQ(dialog_->TabHost().Kind(), ModelKind::kSt);  // not the list's "Quorvel GSM"
  dialog_->StartPresencePoll();
}

TEST_F(MainDialogStart, WithoutAControllerItGoesOnWithTheChosenModelAndTheFileProfile) {
  ScopedModalHook hook([](CDialog& d) {
    if (d.Template().id != res::kStartDialog) return;
    // The model is chosen before the cancel, since the choice must outlive a dialog that ends
    // without a controller.
    ComboSetCurSel(d.GetSafeHwnd(), res::kStartModelList, 1);  // "Quorvel WiFi"
    SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  CQuorvelRSetupDlg& dlg = Start();

  EXPECT_EQ(dlg.TabHost().Kind(), ModelKind::kWifi);
  // The current profile is now a stored one, so the source text names the file and Delete is
  // enabled, the reverse of the start with a controller.
  EXPECT_EQ(ComboItem(ComboSelection()), "Профиль по умолчанию");
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из файла");
  EXPECT_TRUE(Enabled(res::kDeleteProfileButton));
  EXPECT_EQ(dlg.StatusBar().GetText(2), "COM1: Ошибка");
  // The port never takes a write: the link view goes off.
  EXPECT_TRUE(WaitFor([&] { return !Enabled(res::kWriteProfileButton); }));
  EXPECT_FALSE(dlg.LinkFlag());
}

// The names of the files of folder opened while `run` runs, one per open.
std::multiset<std::string> FilesOpened(const std::string& folder, const std::function<void()>& run) {
  std::multiset<std::string> opened;
  // Non-blocking, so that the read loop below ends with an error once the queue is empty instead
  // of waiting for another event.
  const int fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(fd, 0);
  if (fd < 0) return opened;
  // The watch must be in place before run() starts. It covers entries directly in the folder, not
  // those in its subfolders. The kernel merges identical unread neighbours, so two opens of one
  // file count as two only if another event lies between them.
  EXPECT_GE(inotify_add_watch(fd, folder.c_str(), IN_OPEN), 0);
  run();
  // Aligned for inotify_event, as the records are read in place through a cast pointer.
  alignas(inotify_event) char buffer[64 * 1024];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* event = reinterpret_cast<const inotify_event*>(p);
      // An event on the folder itself, such as listing it, carries no name and is not counted.
      if (event->len > 0) opened.insert(event->name);
      // Records vary in length: the header is followed by len bytes, which hold the name and its
      // padding, so the next record starts after both.
      p += sizeof(inotify_event) + event->len;
    }
  }
  close(fd);
  return opened;
}

TEST_F(MainDialogStart, ReadsEveryProfileFileOnceAndTheLastUsedOneAgainAsItLoadsIt) {
  for (const char* name : {"Альфа", "Бета", "Гамма"})
    ASSERT_TRUE(WriteProfileFile(folder_ / (std::string(name) + ".qvp"), DistinctProfile(7001, "10.1.2.3")));
  // The files and the settings are written before the watch begins, so their own opens do not add
  // to the counts.
  WriteSettings([](CAppSettings& s) { s.LastProfile = s.GetProfileList()->FindByName("Бета"); });
  Controller();
  const std::multiset<std::string> opened = FilesOpened(folder_.Path(), [&] { StartOnModel(5); });
  EXPECT_EQ(opened.count("Альфа.qvp"), 1u);
  // One open for the list and one for loading it as the last used profile: 1 + 1 = 2. The other
  // two are opened for the list alone.
  EXPECT_EQ(opened.count("Бета.qvp"), 2u);
  EXPECT_EQ(opened.count("Гамма.qvp"), 1u);
}

TEST_F(MainDialogStart, BuildsTheMenuAndTheStatusBar) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  EXPECT_EQ(GetMenuItemText(Hwnd(), res::kCmdExit), "Выход");
  EXPECT_EQ(GetMenuItemText(Hwnd(), res::kCmdComPort), "СОМ-порт...");
  EXPECT_EQ(GetMenuItemText(Hwnd(), res::kCmdFirmwareUpdate), "Обновление ПО...\tCtrl+U");
  EXPECT_EQ(GetMenuItemText(Hwnd(), res::kCmdFuelCalibration), "Тарировка топливного бака...");
  EXPECT_EQ(dlg.StatusBar().GetParts(), 3);
  EXPECT_TRUE(IsMenuItemEnabled(Hwnd(), res::kCmdFirmwareUpdate));
  EXPECT_EQ(Text(res::kStopGprsCheck), " Запрещать GPRS соединение\n при конфигурации");
  EXPECT_EQ(IsDlgButtonChecked(Hwnd(), res::kStopGprsCheck), BST_CHECKED);  // StopGPRSmode by default
  // No server mode: the server controls are hidden.
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(Hwnd(), res::kControllerCombo)));
  EXPECT_FALSE(HasVisibleStyle(GetDlgItem(Hwnd(), res::kServerText)));
}

TEST_F(MainDialogStart, TheBusyIndicatorMovesWhileAnExchangeRuns) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  dlg.StopPresencePoll();  // nothing else moves it meanwhile
  // A wParam of 0 starts the movement from position 0; a wParam of 1 ends it and puts the position
  // back to 0.
  SendMessage(Hwnd(), WM_QV_BUSY, 0, 0);
  EXPECT_EQ(ProgressGetPos(Hwnd(), res::kProgressControl), 0);
  EXPECT_TRUE(WaitFor([&] { return ProgressGetPos(Hwnd(), res::kProgressControl) >= 4; }, 3000));
  SendMessage(Hwnd(), WM_QV_BUSY, 1, 0);
  EXPECT_EQ(ProgressGetPos(Hwnd(), res::kProgressControl), 0);
  // Long enough for a movement still going on to show: the position must stay at 0, not merely be
  // reset once.
  Sleep(700);
  EXPECT_EQ(ProgressGetPos(Hwnd(), res::kProgressControl), 0);
}

TEST(MainDialogHelpers, FormatsTheMacAddressAsTwelveUpperCaseDigits) {
  const uint8_t mac[6] = {0x00, 0x1a, 0x2B, 0xc3, 0x04, 0xff};
  // 0x00 and 0x04 show that each byte keeps two digits: without the leading zeros the text would
  // be shorter than twelve.
  EXPECT_EQ(FormatMacAddress(mac), "001A2BC304FF");
}

class MainDialogExit : public MainDialogFixture {};

TEST_F(MainDialogExit, WithoutChangesEndsWithoutAQuestion) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  dlg.OnMenuExit();
  EXPECT_TRUE(dlg.ExitStarted());
  // The exit has only started when OnMenuExit returns; the poll and the window end afterwards, so
  // both are waited for.
  EXPECT_TRUE(WaitFor([&] { return !dlg.PollRunning(); }));
  EXPECT_TRUE(WaitFor([&] { return !dlg.GetWidget()->isVisible(); }));
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(MainDialogExit, CancellingTheQuestionAfterTheCloseBoxLeavesThePollRunning) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();
  // The answer is queued first, because SendMessage comes back only after the close handler has
  // asked its question.
  boxes_.Push(IDCANCEL);
  SendMessage(Hwnd(), WM_CLOSE, 0, 0);
  ASSERT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(boxes_.Texts()[0],
            "Изменения в профиле не были записаны в контроллер.\r\nзаписать изменения в контроллер?");
  EXPECT_EQ(boxes_.Requests()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
  EXPECT_FALSE(dlg.ExitStarted());
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(MainDialogExit, YesOnAControllerProfileWritesBeforeTheExit) {
  EmulatedComPort& controller = Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // The controller now holds port 9 while the dialog still has the 7001 profile it read at the
  // start. Finding 7001 in the controller afterwards therefore proves a write; without this swap
  // both would be equal anyway.
  controller.With([](emu::ControllerEmulator& e) { e.LoadProfile(DistinctProfile(9, "10.9.9.9")); });
  MarkModified();
  boxes_.Push(IDYES);
  dlg.OnMenuExit();
  EXPECT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  EXPECT_TRUE(dlg.ExitStarted());
  controller.With(
      [](emu::ControllerEmulator& e) { EXPECT_EQ(HeldWire(e), WireParts(DistinctProfile(7001, "10.1.2.3"), 5, 104)); });
}

TEST_F(MainDialogExit, AWriteThatGetsNoAnswerKeepsTheProgramOpen) {
  EmulatedComPort& controller = Controller();
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();
  // Silenced only after Start(), so that the profile is read normally and it is the write on exit
  // that gets no answer.
  controller.With([](emu::ControllerEmulator& e) {
    emu::Faults f;
    f.silence = true;
    e.SetFaults(f);
  });
  boxes_.Push(IDYES);
  dlg.OnMenuExit();
  EXPECT_TRUE(SawBox("Нет связи с контроллером."));
  EXPECT_FALSE(dlg.ExitStarted());
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(MainDialogExit, ASaveThatIsRefusedKeepsTheProgramOpen) {
  // No controller: the default profile from the store is current; it can
  // never be overwritten, so "Yes" cannot save it.
  ScopedModalHook hook([](CDialog& d) {
    if (d.Template().id == res::kStartDialog) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  });
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();
  boxes_.Push(IDYES);
  dlg.OnMenuExit();
  // An ASSERT, since entries 0 and 1 are read next: the question naming the stored profile, then
  // the refusal of its name.
  ASSERT_GE(boxes_.Texts().size(), 2u);
  EXPECT_EQ(boxes_.Texts()[0],
            "Изменения в профиле \"Профиль по умолчанию\" не сохранены.\r\nСохранить изменения в профиль "
            "\"Профиль по умолчанию\"?");
  EXPECT_EQ(boxes_.Texts()[1], "Введено неверное имя!");
  EXPECT_FALSE(dlg.ExitStarted());
}

TEST_F(MainDialogExit, EscapeNeverClosesTheDialog) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // Sent straight to the Qt widget, because Qt's own dialogs close on Escape and that route has to
  // be covered.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(dlg.GetWidget(), &press);
  Sleep(50);
  EXPECT_FALSE(dlg.ExitStarted());
  EXPECT_TRUE(dlg.GetWidget()->isVisible());
}

TEST_F(MainDialogExit, TheApplicationRunsTheDialogModallyUntilTheExit) {
  Controller();
  bool ran = false;
  ScopedModalHook hook([&](CDialog& d) {
    if (d.Template().id != res::kMainDialog) return;
    auto& dlg = static_cast<CQuorvelRSetupDlg&>(d);
    // The hook runs inside the modal call, so the wait must serve messages itself for the start-up
    // to finish. Leaving before that would test an exit from a half-started dialog.
    ran = WaitFor([&] { return dlg.StartupDone() && dlg.LinkFlag(); });
    dlg.OnMenuExit();  // the exit thread ends the modal loop
  });
  CQuorvelRSetupApp app;
  // InitInstance returns after the modal dialog has ended; false tells the framework not to enter
  // a message loop of its own.
  EXPECT_FALSE(app.InitInstance());
  EXPECT_TRUE(ran);
}

TEST_F(MainDialogExit, EnterRunsTheExitCommand) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // IDOK is the command a dialog gets for Enter when no other default button takes it.
  SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_TRUE(dlg.ExitStarted());
}

}  // namespace
}  // namespace qv::test
