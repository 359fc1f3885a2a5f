// The console against an emulated controller on a pseudo-terminal: raw text
// shown as it arrives, the oldest text cut at 0x8000 characters, LF CR
// turned round, zero bytes dropped, clearing while text arrives, a burst
// larger than one read, the saved log and closing while the line babbles.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/context.h"
#include "link/serial_port.h"
#include "platform/application.h"
#include "platform/controls.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/shell.h"
#include "platform/wait.h"
#include "resources/service_dialogs.h"
#include "support/emulated_com_port.h"
#include "support/temp_folder.h"
#include "tools/console_dialog.h"
#include "tools/console_text.h"

namespace qv::test {
namespace {

using namespace platform;
namespace res = resources;

// Takes a string so that a case can carry zero bytes, with the length going along explicitly.
std::string TextOf(const std::string& bytes) {
  return ConsoleTextOf(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// In a run of line ends each CR moves ahead of the LFs before it, so LF CR LF CR becomes CR CR LF
// LF. The cases with zero bytes give their length, since a plain literal would end at the first
// zero. The last case is Windows-1251 text that comes out as UTF-8.
TEST(ConsoleText, ReceivedBytesBecomeTheShownText) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"a\n\rb", "a\r\nb"},
      {"\n\r\r", "\r\r\n"},
      {"\n\n\r", "\r\n\n"},
      {"\n\r\n\r", "\r\r\n\n"},
      {std::string("ab\0cd\0", 6), "abcd"},
      {std::string("\0", 1), ""},
      {"\xcf\xf0\xe8\xe2\xe5\xf2", "Привет"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextOf(c.bytes), c.text) << c.text;
}

// The edit shows CR LF, a lone CR and a lone LF each as one break, but CharacterCount still counts
// CR LF as two. BytesOfCharacters turns a number of characters into a byte offset: three Cyrillic
// letters take 6 bytes, and a number beyond the end gives the whole length.
TEST(ConsoleText, TheEditShowsLineBreaksOfItsOwnAndCountsCharactersAsUtf16) {
  EXPECT_EQ(EditFormOf("a\r\nb\rc\nd"), "a\nb\nc\nd");
  EXPECT_EQ(WindowsFormOf("a\nb"), "a\r\nb");
  EXPECT_EQ(CharacterCount("a\r\nb"), 4);
  EXPECT_EQ(CharacterCount("Пр"), 2);
  EXPECT_EQ(CharacterCount("\xf0\x9f\x98\x80"), 2);  // outside the BMP: two units
  EXPECT_EQ(BytesOfCharacters("Пример", 3), 6u);
  EXPECT_EQ(BytesOfCharacters("ab", 5), 2u);
  EXPECT_EQ(BytesOfCharacters("\xf0\x9f\x98\x80z", 1), 4u);  // never half a character
}

// What an edit that applies each change shows.
struct EditModel {
  std::string text;
  // The order matters: the cut is counted in characters of the text now shown, so it has to be
  // applied before anything is appended. The replacement stands in for what the cut took too much
  // of at the front.
  void Apply(const ConsoleText::EditChange& c) {
    text = c.cutReplacement + text.substr(BytesOfCharacters(text, c.cutCharacters)) + c.appended;
  }
};

TEST(ConsoleText, TheLineEndsKeepTheOrderTheyCameInWhateverTheEditShows) {
  // The limit counts the saved form, where CR LF is two characters. With a limit of 4, "a", CR,
  // LF, "b" plus "cd" makes 6, so two go and the LF stays. With "cde" it makes 7, and three go,
  // the whole CR LF among them.
  const struct {
    const char* name;
    std::string typed;  // what the user put into the edit first
    std::vector<std::string> received;
    int limit;
    std::string saved;
    std::string shown;
  } cases[] = {
      {"LF CR CR", "", {"a", "\r\r\n"}, 100, "a\r\r\n", "a\n\n"},
      {"lone ends", "", {"a\rb\nc\r\nd"}, 100, "a\rb\nc\r\nd", "a\nb\nc\nd"},
      {"a CR then an LF in the next read", "", {"x\r", "\ny"}, 100, "x\r\ny", "x\ny"},
      {"two CRs in two reads", "", {"x\r", "\ry"}, 100, "x\r\ry", "x\n\ny"},
      {"the cut counts Cyrillic letters one each", "", {"Пр\r", "ab"}, 3, "\rab", "\nab"},
      {"the cut takes a character outside the BMP whole", "", {"\xf0\x9f\x98\x80x", "y"}, 3, "xy", "xy"},
      {"the cut between CR and LF leaves the LF", "", {"a\r\nb", "cd"}, 4, "\nbcd", "\nbcd"},
      {"the cut takes CR LF whole", "", {"a\r\nb", "cde"}, 4, "bcde", "bcde"},
      {"the user's text takes the Windows form", "typed\nline", {"\n\r"}, 100, "typed\r\nline\n\r", "typed\nline\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ConsoleText console;
    EditModel edit{c.typed};
    // Append gets the text as the edit shows it now, so it can notice what the user typed. A CR
    // that ended one read is already shown as a break; an LF at the start of the next must not add
    // a second one.
    for (const std::string& text : c.received) edit.Apply(console.Append(edit.text, text, c.limit));
    EXPECT_EQ(edit.text, c.shown);
    EXPECT_EQ(console.Saved(edit.text), c.saved);
    EXPECT_LE(CharacterCount(console.Saved(edit.text)), c.limit);
  }
  // Text the user changed afterwards is saved as the edit shows it.
  ConsoleText console;
  EditModel edit;
  edit.Apply(console.Append(edit.text, "a\r\r\n", 100));
  // Once the text differs from what was received, the original line ends no longer apply: CR CR LF
  // was shown as two breaks, and each is now saved as CR LF.
  EXPECT_EQ(console.Saved(edit.text + "b"), "a\r\n\r\nb");
}

class Console : public ::testing::Test {
 protected:
  // The variable and the plugged line must be there before Reopen, which opens port 1 through
  // them. The dialog comes last because it takes the open port.
  void SetUp() override {
    EnsureApplication();
    setenv("QV_COM1", (folder_ / "ttyQV1").c_str(), 1);
    line_ = std::make_unique<EmulatedComPort>(folder_ / "ttyQV1", DefaultKeyController());
    ASSERT_TRUE(line_->Plug());
    ASSERT_EQ(port_.Reopen(1, 1), 1);
    dialog_ = std::make_unique<CLogDlg>(port_, HWND{});
    ASSERT_TRUE(dialog_->Create());
  }
  // The reverse of the setup: the dialog uses the port, and the port uses the line.
  void TearDown() override {
    dialog_.reset();
    port_.Close();
    line_.reset();
    unsetenv("QV_COM1");
  }

  HWND Hwnd() const { return dialog_->GetSafeHwnd(); }
  std::string Text() const { return GetDlgItemText(Hwnd(), res::kConsoleEdit); }
  void Click(int id) { SendMessage(Hwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Send(const std::string& bytes) { line_->SendRaw(emu::Bytes(bytes.begin(), bytes.end())); }
  // Sends the bytes and waits until the console shows text of that length.
  bool SendAndWait(const std::string& bytes, size_t shownLength) {
    Send(bytes);
    // The length is in bytes of UTF-8, not in characters. The check for pending bytes covers those
    // that do not change the length, such as a zero byte at the end.
    return WaitUntil([&] { return Text().size() == shownLength && line_->RawPending() == 0; }, 10000);
  }

  TempFolder folder_;
  ScopedMessageBoxAnswers boxes_;
  std::unique_ptr<EmulatedComPort> line_;
  std::unique_ptr<QVDRV_Context_t> context_ = std::make_unique<QVDRV_Context_t>();
  // The port takes the context's pointer in its initialiser, so context_ has to be declared before
  // it.
  CSerialPort port_{context_.get(), {}};
  std::unique_ptr<CLogDlg> dialog_;
};

// 30000 + 10000 - 32768 = 7232 characters have to go, which puts the first new one at 30000 - 7232
// = 22768. The repeating digits make a cut at a wrong place visible in the final comparison.
TEST_F(Console, TenThousandCharactersIntoThirtyThousandCutTheOldest7232) {
  std::string held;
  for (int i = 0; i < 30000; ++i) held.push_back(char('0' + i % 10));
  SetDlgItemText(Hwnd(), res::kConsoleEdit, held);
  const std::string incoming(10000, 'y');
  Send(incoming);
  // The text may arrive in several pieces, and its length stays at 32768 once the limit is
  // reached. The position of the first "y" tells when the last piece is in.
  ASSERT_TRUE(
      WaitUntil([&] { return Text().size() == 32768 && Text().back() == 'y' && Text().find('y') == 22768; }, 10000))
      << Text().size();
  EXPECT_EQ(Text(), held.substr(7232) + incoming);
}

TEST_F(Console, LineBreaksZeroBytesAndCyrillicAreShownAndSaved) {
  // The explicit 7 keeps the zero byte and what follows it. LF CR becomes one break, the zero
  // disappears and the two Cyrillic bytes become two letters of two bytes each.
  ASSERT_TRUE(SendAndWait(std::string("a\n\rb\0\xcf\xf0", 7), std::string("a\nbПр").size()));
  EXPECT_EQ(Text(), "a\nbПр");
  ASSERT_TRUE(SendAndWait("\n\r\r", std::string("a\nbПр\n\n").size()));

  // The line ends are saved in the order they came: LF CR CR as CR CR LF.
  const std::string path = folder_ / "console";
  // The first answer is for the save dialog, the second for the request that opens the saved file.
  ScopedShellAnswers shell({path, path});
  Click(res::kConsoleSaveButton);
  const std::string saved = ReadAll(path);
  // Cyrillic goes back to one byte per letter in the file, though the edit holds it as UTF-8.
  EXPECT_EQ(saved, "a\r\nb\xcf\xf0\r\r\n");
  const auto requests = shell.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[0].kind, ShellRequest::SaveFile);
  EXPECT_EQ(requests[0].options.default_ext, "txt");
  EXPECT_EQ(requests[0].options.filter, "Текстовые документы (*.txt)|*.txt|Все файлы|*.*||");
  EXPECT_TRUE(requests[0].options.overwrite_prompt);
  const std::string proposed = requests[0].options.initial;
  const std::string name = proposed.substr(proposed.rfind('/') + 1);
  ASSERT_EQ(name.size(), std::string("MMDD-hhmmss.log").size()) << proposed;
  EXPECT_EQ(name[4], '-');
  EXPECT_EQ(name.substr(11), ".log");
  EXPECT_EQ(requests[1].kind, ShellRequest::Open);
  EXPECT_EQ(requests[1].options.initial, path);
  EXPECT_TRUE(boxes_.Texts().empty());
}

TEST_F(Console, AFailedSaveSaysSoAndOpensNothing) {
  ASSERT_TRUE(SendAndWait("log", 3));
  // The folder "missing" does not exist, so the file cannot be created. The single request below
  // is the save dialog itself; no request to open follows.
  ScopedShellAnswers shell({folder_ / "missing/console.txt"});
  Click(res::kConsoleSaveButton);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kConsoleWriteErrorText});
  EXPECT_EQ(shell.Requests().size(), 1u);

  // Cancel writes nothing and says nothing.
  ScopedShellAnswers cancel({std::nullopt});
  Click(res::kConsoleSaveButton);
  // Still the one box from the failed save above.
  EXPECT_EQ(boxes_.Texts().size(), 1u);
}

TEST_F(Console, ClearingWhileTextArrivesLeavesOnlyTheNewText) {
  // Waiting for all 5000 characters makes sure none of them can arrive after the clear.
  ASSERT_TRUE(SendAndWait(std::string(5000, 'a'), 5000));
  Click(res::kConsoleClearButton);
  EXPECT_EQ(Text(), "");
  ASSERT_TRUE(SendAndWait("after", 5));
  EXPECT_EQ(Text(), "after");
}

TEST_F(Console, ABurstLargerThanOneReadArrivesWhole) {
  std::string burst;
  // The repeating alphabet shows a lost or swapped piece, and 20000 characters stay below the
  // limit, so nothing may be cut.
  for (int i = 0; i < 20000; ++i) burst.push_back(char('a' + i % 26));
  ASSERT_TRUE(SendAndWait(burst, burst.size())) << Text().size();
  EXPECT_EQ(Text(), burst);
}

// A line that never pauses keeps the reader in one read until its buffer is
// full (about 20 s of this noise); the close cuts that read short.
TEST_F(Console, ClosingWhileTheLineBabblesEndsTheReadAtOnce) {
  line_->SetBabble(true);
  // Gives the reader time to be inside a read when the close comes.
  Sleep(300);
  Click(IDOK);
  EXPECT_FALSE(IsWindowVisible(Hwnd()));
  // What the interrupted read had gathered is not shown after the close.
  EXPECT_EQ(Text(), "");
}

TEST_F(Console, AClosedPortLeavesTheTextAlone) {
  ASSERT_TRUE(SendAndWait("kept", 4));
  port_.Close();
  Send("lost");
  // Nothing is expected to happen, so there is no condition to wait for, only a time in which
  // wrongly received text could appear.
  Sleep(200);
  EXPECT_EQ(Text(), "kept");
}

}  // namespace
}  // namespace qv::test
