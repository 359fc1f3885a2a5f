// The sound test dialog: its template, the indexes it opens with, and the
// melody and call requests it sends to its notify window.
#include "pages/sound_test_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/combo.h"
#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "resources/dialogs.h"
#include "resources/sound_test_template.h"

namespace qv {
namespace {

using namespace platform;
using namespace resources;

// Keeps no state of its own. Each test builds its dialogs and windows itself, so the application
// has to exist before the test body runs.
class SoundTestDialog : public ::testing::Test {
 protected:
  void SetUp() override { EnsureApplication(); }
};

// SendMessage returns only after the dialog has handled the click, so a check can stand right
// behind the press. The control handle in lParam is 0, which means the dialog must tell buttons
// apart by id.
void Press(HWND dialog, int id) { SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// Runs the dialog, drives it with script, then closes it with "Закрыть".
INT_PTR RunModal(CSoundTestDlg& dialog, const std::function<void(HWND)>& script) {
  // The hook must be alive while DoModal runs, because the script works inside the modal loop. The
  // press of IDOK after the script ends that loop; without it DoModal would have no reason to
  // return. IDOK is the button with id 1.
  ScopedModalHook hook([&](CDialog& d) {
    script(d.GetSafeHwnd());
    Press(d.GetSafeHwnd(), IDOK);
  });
  return dialog.DoModal();
}

// Reads the texts by index, so a comparison with the result checks the order of the items as well
// as their wording.
std::vector<std::string> Items(HWND dialog, int id) {
  std::vector<std::string> items;
  for (int i = 0; i < ComboGetCount(dialog, id); ++i) items.push_back(ComboGetLBText(dialog, id, i));
  return items;
}

TEST_F(SoundTestDialog, TemplateAndTheIndexesItOpensWith) {
  const DialogTemplate* tpl = FindDialog(157);
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->caption, "Тестирование аудио");
  EXPECT_EQ(tpl->width, 412);
  EXPECT_EQ(tpl->height, 106);
  std::vector<std::pair<int, std::string>> controls;
  for (const ControlTemplate* c : ControlsOf(*tpl)) controls.emplace_back(c->id, c->text);
  // The list is compared whole and in template order: a control added, dropped or moved fails the
  // test. Note that 1102 stands before 1101.
  EXPECT_EQ(controls,
            (std::vector<std::pair<int, std::string>>{
                {1098, ""}, {1099, ""}, {1100, "Проиграть"}, {1102, ""}, {1101, "Набрать номер"}, {1, "Закрыть"}}));

  // Nothing given: the indexes of construction, 0 and 0.
  const struct {
    // When false, the two members are left untouched and the row's 0 and 0 are what the
    // constructor itself must have set.
    bool given;
    int volume, melody;
  } cases[] = {{false, 0, 0}, {true, 7, 9}, {true, 3, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.volume * 100 + c.melody);
    CSoundTestDlg dialog;
    if (c.given) {
      // The indexes have to be set before DoModal, as the combos are checked as soon as the dialog
      // is open.
      dialog.volumeIndex = c.volume;
      dialog.melodyIndex = c.melody;
    }
    // The item and selection checks run in the script because the controls can be read only while
    // the dialog is open. The result compared with IDOK comes from the closing press in RunModal.
    EXPECT_EQ(RunModal(dialog,
                       [&](HWND d) {
                         EXPECT_EQ(Items(d, kSoundMelodyCombo),
                                   (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
                         EXPECT_EQ(Items(d, kSoundVolumeCombo),
                                   (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7"}));
                         EXPECT_EQ(ComboGetCurSel(d, kSoundVolumeCombo), c.volume);
                         EXPECT_EQ(ComboGetCurSel(d, kSoundMelodyCombo), c.melody);
                       }),
              IDOK);
  }
}

TEST_F(SoundTestDialog, PlaySendsVolumeTimesHundredPlusMelody) {
  const struct {
    int volume, melody;
    // Volume * 100 + melody, so 7 and 9 give 709. The rows {0, 9} and {7, 0} would show the two
    // factors swapped: 9 would become 900 and 700 would become 7. Melody stays below 100, so the
    // two parts cannot overlap.
    LPARAM sent;
  } cases[] = {{7, 9, 709}, {0, 0, 0}, {0, 9, 9}, {7, 0, 700}, {3, 5, 305}};
  RecordingWindow mainWindow;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sent);
    // One window serves all the cases; without clearing, the count of 1 below would hold for the
    // first case only.
    mainWindow.Clear();
    CSoundTestDlg dialog;
    dialog.NotifyWnd = mainWindow.GetSafeHwnd();
    RunModal(dialog, [&](HWND d) {
      // The test sends no CBN_SELCHANGE after setting the combos, so the play press has to read
      // the selections itself.
      ComboSetCurSel(d, kSoundVolumeCombo, c.volume);
      ComboSetCurSel(d, kSoundMelodyCombo, c.melody);
      Press(d, kSoundPlayButton);
      EXPECT_EQ(mainWindow.Count(), 1u);  // sent, not posted: there on return
    });
    const auto sent = mainWindow.Records();
    // Fatal on purpose: the lines below index sent[0], which an empty list does not have.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].msg, WM_QV_TEST_REQUEST);
    // wParam tells the two requests apart: 0 for a melody, 1 for a call, whose lParam is a text
    // pointer and not a number.
    EXPECT_EQ(sent[0].wParam, 0u);
    EXPECT_EQ(sent[0].lParam, c.sent);
    EXPECT_EQ(dialog.volumeIndex, c.volume);
    EXPECT_EQ(dialog.melodyIndex, c.melody);
  }
}

// The number is read through lParam while the send lasts, as the main dialog does.
TEST_F(SoundTestDialog, CallSendsTheNumberTextAsTyped) {
  RecordingWindow mainWindow;
  std::vector<std::string> numbers;
  // The text is copied into a std::string inside the handler, since lParam is a bare pointer and
  // the test relies on it only during the send.
  mainWindow.SetHandler(WM_QV_TEST_REQUEST, [&](WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (wParam == 1) numbers.emplace_back(reinterpret_cast<const char*>(lParam));
    return 0;
  });
  // The empty text is a case too: it must arrive as one empty string, which differs from no
  // request at all. The leading "+" checks that nothing is stripped.
  for (const std::string typed : {"", "+79121234567", "89121234567"}) {
    SCOPED_TRACE(typed);
    numbers.clear();
    CSoundTestDlg dialog;
    dialog.NotifyWnd = mainWindow.GetSafeHwnd();
    RunModal(dialog, [&](HWND d) {
      SetDlgItemText(d, kSoundPhoneEdit, typed);
      Press(d, kSoundCallButton);
    });
    EXPECT_EQ(numbers, std::vector<std::string>{typed});
    EXPECT_EQ(dialog.phoneNumber, typed);
  }
}

TEST_F(SoundTestDialog, NothingIsSentWithoutANotifyWindow) {
  HWND gone;
  {
    RecordingWindow closedSinceThen;
    // The window is destroyed at the end of this block, so the handle is not null but no longer
    // names a window. A null check alone would not cover this case.
    gone = closedSinceThen.GetSafeHwnd();
  }
  for (HWND notify : {HWND{}, gone}) {
    CSoundTestDlg dialog;
    dialog.NotifyWnd = notify;
    EXPECT_EQ(RunModal(dialog,
                       [](HWND d) {
                         ComboSetCurSel(d, kSoundMelodyCombo, 4);
                         SetDlgItemText(d, kSoundPhoneEdit, "112");
                         Press(d, kSoundPlayButton);
                         Press(d, kSoundCallButton);
                         // Neither press may close the dialog; only the IDOK that RunModal sends
                         // afterwards does.
                         EXPECT_TRUE(IsWindow(d));
                       }),
              IDOK);
    EXPECT_EQ(dialog.melodyIndex, 4);  // the controls were still read
    EXPECT_EQ(dialog.phoneNumber, "112");
  }
}

}  // namespace
}  // namespace qv
