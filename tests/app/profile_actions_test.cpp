// The profile actions of the main dialog against an emulated controller:
// read, save as a .qvp file, reload, write, choice and deletion of stored
// profiles, the pre-sale preparation, the controller id and password.
#include <sys/stat.h>

#include "common/profile_file.h"
#include "engine/commands.h"
#include "file_limit.h"
#include "main_dialog_fixture.h"
#include "platform/dialog.h"
#include "platform/status_bar.h"
#include "resources/identity_dialogs.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// The save tests compare the stored file with this record after no more than Controller() and
// Start(), so it has to match the profile the fixture's emulator holds at the start.
const QVDRV_Profile_t kRead = DistinctProfile(7001, "10.1.2.3");

class ProfileActions : public MainDialogFixture {
 protected:
  // The profile name dialog answers with name.
  static ModalHook NameDialog(const std::string& name) {
    // The lambda keeps its own copy of the name, because it runs after this function has returned.
    // Dialogs with another template are left alone. The text must be set before IDOK is sent, as
    // SendMessage runs the dialog's OK handler at once.
    return [name](CDialog& d) {
      if (d.Template().id != res::kProfileNameDialog) return;
      SetDlgItemText(d.GetSafeHwnd(), res::kProfileNameEdit, name);
      SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    };
  }
  // Copies the bytes out while With has the emulator in hand, so a test can compare them later
  // with the WireParts of the profile it expects.
  std::vector<uint8_t> ControllerWire() {
    std::vector<uint8_t> wire;
    port_->With([&](emu::ControllerEmulator& e) { wire = HeldWire(e); });
    return wire;
  }
  // Changes the controller without telling the dialog, so the two disagree until the next read or
  // write.
  void SetControllerProfile(const QVDRV_Profile_t& p) {
    port_->With([&](emu::ControllerEmulator& e) { e.LoadProfile(p); });
  }
  // Each call hands over a fresh Faults with nothing but silence set, so Silence(false) goes back
  // to the default faults and not to a set given earlier.
  void Silence(bool on) {
    port_->With([on](emu::ControllerEmulator& e) {
      emu::Faults f;
      f.silence = on;
      e.SetFaults(f);
    });
  }
};

// Before each step the other side is given different content, so that a match afterwards can only
// come from the action under test and not from bytes that were there before.
TEST_F(ProfileActions, ReadSaveReloadAndWriteReachTheController) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();

  // Read again after the controller changed.
  const QVDRV_Profile_t changed = DistinctProfile(7002, "10.2.2.2");
  SetControllerProfile(changed);
  dlg.OnBnClickedReadProfile();
  EXPECT_EQ(WireParts(dlg.WorkingProfile(), 5, 104), WireParts(changed, 5, 104));
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");

  // Save as "Проба": a .qvp file in the program folder, selected.
  {
    // The name dialog is modal and opens inside the save call, so the hook must be in place before
    // the click. The block ends its life before later steps open dialogs.
    ScopedModalHook hook(NameDialog("Проба"));
    dlg.OnBnClickedSaveProfile();
  }
  QVDRV_Profile_t inFile{};
  ASSERT_TRUE(ReadProfileFile(folder_ / "Проба.qvp", inFile));
  EXPECT_EQ(WireParts(inFile, 5, 104), WireParts(changed, 5, 104));
  // Without the "---" item the combo and the profile list count alike, so this one index serves
  // for the selection, for LastProfile and for the choice below.
  const int saved = dlg.Settings().GetProfileList()->FindByName("Проба");
  EXPECT_EQ(ComboSelection(), saved);
  EXPECT_EQ(ComboItem(0), "Профиль по умолчанию");  // "---" went with the refill
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из файла");
  EXPECT_EQ(dlg.Settings().LastProfile, saved);

  // Reload: the default profile, then "Проба" again.
  ChooseProfile(0);
  // The detour over the default profile replaces the working profile, so the comparison after the
  // second choice shows that "Проба" was really loaded from the store.
  EXPECT_EQ(dlg.Settings().LastProfile, 0);
  ChooseProfile(saved);
  EXPECT_EQ(WireParts(dlg.WorkingProfile(), 5, 104), WireParts(changed, 5, 104));
  EXPECT_EQ(dlg.CurrentProfileIndex(), saved);

  // Write it to a controller that holds something else by now.
  SetControllerProfile(kRead);
  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(SawBox("Профиль был успешно записан в контроллер."));
  EXPECT_EQ(ControllerWire(), WireParts(changed, 5, 104));
  // After a write the dialog shows the controller's profile again: "---" comes back as item 0 and
  // the stored profiles move down by one.
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  // Polling comes back on its own time after the write, so the test waits for it instead of
  // checking once.
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

// The silence starts after Start(), so the connection and the first read still succeed and only
// the write goes unanswered. The two boxes must come in this order: first the missing answer, then
// the result of the action.
TEST_F(ProfileActions, AWriteWithoutAnswerSaysSo) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  Silence(true);
  dlg.OnBnClickedWriteProfile();
  const auto texts = boxes_.Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Контроллер не отвечает.");
  EXPECT_EQ(texts[1], "Нет связи с контроллером.");
  EXPECT_EQ(boxes_.Requests()[1].type, MB_OK);
  EXPECT_FALSE(SawBox("Профиль был успешно записан в контроллер."));
}

// A controller that confirms only the first part of the profile has not
// taken it: the failure message, and the edits stay marked as not written.
TEST_F(ProfileActions, AWriteConfirmedOnlyInPartIsAFailureAndTheProfileStaysModified) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // The mark is set before the write so that the checks below can tell a kept mark from one that
  // the failed write cleared.
  MarkModified();
  port_->With([](emu::ControllerEmulator& e) {
    emu::Faults f;
    f.firstPartOnly = true;
    e.SetFaults(f);
  });
  dlg.OnBnClickedWriteProfile();
  EXPECT_EQ(boxes_.Texts(), (std::vector<std::string>{"Контроллер не отвечает.", "Нет связи с контроллером."}));
  EXPECT_EQ(dlg.ModifiedFlag(), 1);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера *");
  // A failed write must not leave the polling stopped.
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

// Saving a profile writes that profile's file only: another one changed
// outside the program meanwhile keeps the outside change.
TEST_F(ProfileActions, SavingANewProfileLeavesAnotherOneChangedOutsideAsItIs) {
  ASSERT_TRUE(WriteProfileFile(folder_ / "Другой.qvp", DistinctProfile(1, "10.0.0.1")));
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_NE(dlg.Settings().GetProfileList()->FindByName("Другой"), -1);
  // The list was loaded with the first version and the file now holds the second. A save that
  // rewrote every entry would put the first one back, which the byte comparison below would catch.
  ASSERT_TRUE(WriteProfileFile(folder_ / "Другой.qvp", DistinctProfile(2, "10.0.0.2")));
  const std::string outside = ReadAll(folder_ / "Другой.qvp");
  {
    ScopedModalHook hook(NameDialog("Новый"));
    dlg.OnBnClickedSaveProfile();
  }
  EXPECT_TRUE(Exists(folder_ / "Новый.qvp"));
  EXPECT_EQ(ReadAll(folder_ / "Другой.qvp"), outside);
  EXPECT_TRUE(boxes_.Texts().empty());
}

// Two edits in a row must give one " *" and a flag of 1, not a second star or a count of edits.
TEST_F(ProfileActions, TheModifiedMarkIsAppendedOnce) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();
  MarkModified();
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера *");
  EXPECT_EQ(dlg.ModifiedFlag(), 1);
}

TEST_F(ProfileActions, ChoosingAStoredProfileAfterEditsAsksToWrite) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();

  // Cancel keeps "---" and the edits.
  boxes_.Push(IDCANCEL);
  ChooseProfile(1);
  EXPECT_EQ(boxes_.Texts().back(), "Вы не сохранили изменения в профиле? Записать изменения в контроллер?");
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  // Yes, but the write gets no answer: the edits stay on the pages.
  Silence(true);
  boxes_.Push(IDYES);
  ChooseProfile(1);
  EXPECT_TRUE(SawBox("Нет связи с контроллером."));
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_EQ(dlg.ModifiedFlag(), 1);

  // No: the stored profile is loaded.
  boxes_.Push(IDNO);
  ChooseProfile(1);
  EXPECT_EQ(ComboItem(0), "Профиль по умолчанию");
  EXPECT_EQ(ComboSelection(), 0);
  EXPECT_EQ(dlg.ModifiedFlag(), 0);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из файла");
}

// Item 0 is "---", which stands for the profile already shown. Choosing it must neither load the
// default profile, which is index 0 of the list, nor ask anything.
TEST_F(ProfileActions, ChoosingTheControllerItemChangesNothing) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  ChooseProfile(0);
  EXPECT_EQ(ComboItem(0), "---");
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера");
  EXPECT_TRUE(boxes_.Texts().empty());
  (void)dlg;
}

TEST_F(ProfileActions, SavingUnderAnExistingNameOverwritesItAndANewNameAppends) {
  ASSERT_TRUE(WriteProfileFile(folder_ / "Первый.qvp", DistinctProfile(1, "10.0.0.1")));
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  CProfileList* list = dlg.Settings().GetProfileList();
  // Taken after Start(), so it already includes "Первый" from the folder. Overwriting must keep
  // this number and a new name must raise it by one.
  const int count = list->GetCount();
  {
    ScopedModalHook hook(NameDialog("Первый"));
    dlg.OnBnClickedSaveProfile();
  }
  EXPECT_EQ(list->GetCount(), count);
  QVDRV_Profile_t inFile{};
  ASSERT_TRUE(ReadProfileFile(folder_ / "Первый.qvp", inFile));
  // The file began with another profile, so equality with the controller's one proves that its
  // content was replaced and not just its entry kept.
  EXPECT_EQ(WireParts(inFile, 5, 104), WireParts(kRead, 5, 104));
  {
    ScopedModalHook hook(NameDialog("Второй"));
    dlg.OnBnClickedSaveProfile();
  }
  EXPECT_EQ(list->GetCount(), count + 1);
  EXPECT_EQ(ComboItem(ComboSelection()), "Второй");
}

// A failed save has to leave the dialog as it was before: the edits stay marked, the source text
// still names the controller, and the entry added for the save is gone from the list.
TEST_F(ProfileActions, ASaveThatFailsLeavesTheEditsMarked) {
  // A folder in the place of the file: the file cannot be replaced.
  ASSERT_EQ(mkdir((folder_ / "Занято.qvp").c_str(), 0755), 0);
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  MarkModified();
  {
    ScopedModalHook hook(NameDialog("Занято"));
    dlg.OnBnClickedSaveProfile();
  }
  EXPECT_EQ(dlg.ModifiedFlag(), 1);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из контроллера *");
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Ну удалось открыть файл для записи профиля!"});
  EXPECT_EQ(dlg.Settings().GetProfileList()->FindByName("Занято"), -1);
  EXPECT_TRUE(Logged(folder_ / "Занято.qvp" + ": profile not saved: the file there is no profile and is kept"));
}

// A name too long for a file name is refused; it blocks no later save.
TEST_F(ProfileActions, ANameTooLongForAFileIsRefusedAndTheNextSaveWorks) {
  // 300 bytes and the 4 of ".qvp" make 304, more than the 255 a file name may have.
  const std::string longName(300, 'L');
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  CProfileList* list = dlg.Settings().GetProfileList();
  const int count = list->GetCount();
  {
    ScopedModalHook hook(NameDialog(longName));
    dlg.OnBnClickedSaveProfile();
  }
  // The refusal has its own message, different from the one for a file that cannot be opened, and
  // the list has not grown.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Введено неверное имя!"});
  EXPECT_EQ(list->GetCount(), count);
  EXPECT_TRUE(Logged(folder_ / (longName + ".qvp") + ": profile not saved: the name cannot be a file name"));

  {
    ScopedModalHook hook(NameDialog("Обычный"));
    dlg.OnBnClickedSaveProfile();
  }
  // Still one box: the second save raised none, so the refused name was not kept as an entry to be
  // tried again.
  EXPECT_EQ(boxes_.Texts().size(), 1u);
  EXPECT_EQ(list->GetCount(), count + 1);
  EXPECT_EQ(list->FindByName(longName), -1);
  EXPECT_EQ(ComboItem(ComboSelection()), "Обычный");
  // The combo holds as many items as the list, so neither "---" nor the refused name is left in
  // it.
  EXPECT_EQ(platform::ComboGetCount(Hwnd(), res::kProfileCombo), count + 1);
  QVDRV_Profile_t inFile{};
  ASSERT_TRUE(ReadProfileFile(folder_ / "Обычный.qvp", inFile));
  EXPECT_EQ(WireParts(inFile, 5, 104), WireParts(kRead, 5, 104));
  // The settings file keeps the last profile by name, while LastProfile in memory is an index. The
  // line breaks on both sides make the search match the whole line and not a longer name.
  EXPECT_NE(ReadAll(folder_ / "Quorvel.ini").find("\r\nLastProfile=Обычный\r\n"), std::string::npos);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из файла");
}

// A full disk: the store's box, and the log names the file and the reason.
TEST_F(ProfileActions, ASaveOnAFullDiskSaysSoAndIsLogged) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  {
    // The image (1024 bytes) does not fit; the log's few short lines still do.
    ScopedFileSizeLimit full(1023);
    ScopedModalHook hook(NameDialog("Полный"));
    dlg.OnBnClickedSaveProfile();
  }
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Не удалось записать информациюю о профиле в файл!"});
  EXPECT_FALSE(Exists(folder_ / "Полный.qvp"));
  EXPECT_EQ(dlg.Settings().GetProfileList()->FindByName("Полный"), -1);
  EXPECT_TRUE(Logged(folder_ / "Полный.qvp" + ": not written: File too large"));
}

TEST_F(ProfileActions, DeletingAProfileLeavesLastProfileAsItWas) {
  ASSERT_TRUE(WriteProfileFile(folder_ / "Лишний.qvp", DistinctProfile(1, "10.0.0.1")));
  // Index 0 is the default profile, so the one file in the folder gets index 1. The setting must
  // be written before Start() to decide what is selected.
  WriteSettings([](CAppSettings& s) { s.LastProfile = 1; });  // "Лишний"
  // Cancelling the start dialog brings the program up with the stored profile instead of one read
  // from a controller. The hook must exist before Start(), which opens that dialog.
  ScopedModalHook hook([](CDialog& d) {
    if (d.Template().id == res::kStartDialog) SendMessage(d.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), 0);
  });
  CQuorvelRSetupDlg& dlg = Start();
  ASSERT_EQ(ComboItem(ComboSelection()), "Лишний");
  boxes_.Push(IDYES);
  dlg.OnBnClickedDeleteProfile();
  EXPECT_EQ(boxes_.Texts().back(), "Вы уверены, что хотите удалить профиль \"Лишний\"");
  EXPECT_EQ(boxes_.Requests().back().type, MB_YESNO | MB_ICONQUESTION);
  EXPECT_FALSE(Exists(folder_ / "Лишний.qvp"));
  EXPECT_EQ(dlg.Settings().GetProfileList()->FindByName("Лишний"), -1);
  // Deletion changes the list and the folder but not the remembered index.
  EXPECT_EQ(dlg.Settings().LastProfile, 1);
  EXPECT_EQ(Text(res::kProfileSourceText), "Профиль считан из файла");
}

TEST_F(ProfileActions, ThePreSalePreparationWritesTheFileProfileAndReadsItBack) {
  const QVDRV_Profile_t presale = DistinctProfile(4444, "10.4.4.4");
  ASSERT_TRUE(WriteProfileFile(folder_ / "presale.qvp", presale));
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // The path is set after Start(), so the preparation has to look it up when it runs.
  WriteSettings([&](CAppSettings& s) { s.PresaleProfilePath = folder_ / "presale.qvp"; });

  EXPECT_EQ(dlg.PreSalePreparation(), 1);
  EXPECT_TRUE(SawBox("Предпродажная подготовка выполнена успешно!"));
  // Both ends are checked: the controller holds the file's profile, and the dialog's working
  // profile equals it too.
  EXPECT_EQ(ControllerWire(), WireParts(presale, 5, 104));
  EXPECT_EQ(WireParts(dlg.WorkingProfile(), 5, 104), WireParts(presale, 5, 104));
  // One bit for each command code tells that the command arrived, but not how often or in what
  // order. The streamed name shows which one is missing on failure.
  const uint32_t seen = port_->Stats().commandsSeen;
  for (uint8_t code : {AckPoints, SetTlmetry, BatteryOff, ClrStat, SetProfil1, SetProfil2}) {
    EXPECT_TRUE(seen & CmdBit(code)) << CommandName(code);
  }
}

// An unreadable file ends the preparation with 0 instead of 1, and the polling must be running
// again afterwards.
TEST_F(ProfileActions, ThePreSalePreparationStopsWhenItsFileCannotBeRead) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  WriteSettings([&](CAppSettings& s) { s.PresaleProfilePath = folder_ / "missing.qvp"; });
  EXPECT_EQ(dlg.PreSalePreparation(), 0);
  EXPECT_TRUE(SawBox("Не удалось считать профиль из файла. Прекращение работы."));
  EXPECT_TRUE(WaitFor([&] { return dlg.PollRunning(); }));
}

TEST_F(ProfileActions, ANewIdCountsOnlyOnceTheControllerTookIt) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  EXPECT_TRUE(dlg.ChangeControllerId(77));
  // The id in use by the program and the one in the controller must agree, or later requests would
  // go to an id that nobody answers.
  EXPECT_EQ(dlg.Manager()->currentDeviceId.load(), 77);
  port_->With([](emu::ControllerEmulator& e) { EXPECT_EQ(e.Id(), 77u); });

  Silence(true);
  EXPECT_FALSE(dlg.ChangeControllerId(99));  // no answer: the id in use stays
  EXPECT_EQ(dlg.Manager()->currentDeviceId.load(), 77);
}

TEST_F(ProfileActions, ARemovedPasswordSendsTheFillerKeyAndClearsTheLock) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // The lParam carries a pointer to the text, which is good enough because SendMessage returns
  // only after the handler has run.
  SendMessage(Hwnd(), WM_QV_PASSWORD, 0, reinterpret_cast<LPARAM>("secret"));  // typed at a prompt
  EXPECT_TRUE(dlg.PasswordProtected());
  EXPECT_EQ(dlg.StatusBar().GetIcon(0), res::kIconLock);
  EXPECT_EQ(dlg.Manager()->GetUserKey(), "secret");

  SendMessage(Hwnd(), WM_QV_PASSWORD, 1, reinterpret_cast<LPARAM>(""));
  // The empty password exists only on the program's side: the controller gets sixteen '7'
  // characters as its key, while the manager's user key becomes empty.
  port_->With(
      [](emu::ControllerEmulator& e) { EXPECT_EQ(std::string(e.Key().data(), e.Key().size()), "7777777777777777"); });
  EXPECT_FALSE(dlg.PasswordProtected());
  EXPECT_EQ(dlg.StatusBar().GetIcon(0), 0);
  EXPECT_EQ(dlg.Manager()->GetUserKey(), "");
}

TEST_F(ProfileActions, AKeyTheControllerDidNotTakeIsNotUsed) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  Silence(true);
  // With wParam 1 the key counts only once the controller has answered. Here it does not, so the
  // key, the protection flag and the lock icon all stay as they were.
  SendMessage(Hwnd(), WM_QV_PASSWORD, 1, reinterpret_cast<LPARAM>("newkey"));
  EXPECT_TRUE(SawBox("Контроллер не отвечает."));
  EXPECT_EQ(dlg.Manager()->GetUserKey(), "");  // the next authorisations keep the old key
  EXPECT_FALSE(dlg.PasswordProtected());
  EXPECT_EQ(dlg.StatusBar().GetIcon(0), 0);

  Silence(false);
  // The same message succeeds once the controller answers, so the earlier failure left nothing
  // behind that blocks a retry.
  SendMessage(Hwnd(), WM_QV_PASSWORD, 1, reinterpret_cast<LPARAM>("newkey"));
  EXPECT_EQ(dlg.Manager()->GetUserKey(), "newkey");
  EXPECT_TRUE(dlg.PasswordProtected());
}

TEST_F(ProfileActions, TheGprsBoxIsKeptInTheSettingsFile) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // Setting the check state sends no click, so the command is sent by hand. The state comes first
  // because the handler has to find the new one.
  CheckDlgButton(Hwnd(), res::kStopGprsCheck, BST_UNCHECKED);
  SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(res::kStopGprsCheck, BN_CLICKED), 0);
  EXPECT_FALSE(dlg.Settings().StopGPRSmode);
  EXPECT_NE(ReadAll(folder_ / "Quorvel.ini").find("StopGPRSmode=0"), std::string::npos);
}

TEST_F(ProfileActions, TheWriteStoresTheStNamesFileEmpty) {
  Controller();
  CQuorvelRSetupDlg& dlg = Start();
  // Old content is put there first, so an empty file afterwards proves that the write replaced it.
  WriteAll(folder_ / "STEventsName.dat", "old bytes");
  dlg.OnBnClickedWriteProfile();
  EXPECT_TRUE(Exists(folder_ / "STEventsName.dat"));
  EXPECT_EQ(ReadAll(folder_ / "STEventsName.dat"), "");
}

// The pair of numbers decides what can be packed: 0, 100 needs a numeric address, 5, 104 takes a
// host name as well, and 1, 100 is refused as a model. That last case still uses the host name,
// yet the answer is about the model. An empty string means no problem.
TEST(ProfileActionsPackCheck, NamesWhatTheControllerCannotTake) {
  QVDRV_Profile_t p = DistinctProfile(1, "example.com");
  EXPECT_EQ(ProfilePackProblem(p, 0, 100),
            "Адрес сервера для этого контроллера должен быть задан IP-адресом. Профиль не записан.");
  EXPECT_EQ(ProfilePackProblem(p, 5, 104), "");
  EXPECT_EQ(ProfilePackProblem(p, 1, 100), "Профиль этой модели контроллера не может быть записан.");
  p = DistinctProfile(1, "10.0.0.1");
  EXPECT_EQ(ProfilePackProblem(p, 0, 100), "");
}

}  // namespace
}  // namespace qv::test
