/*
 * Checks how the platform layer finds its folders, converts file filters and talks to the desktop.
 * The folder tests set or remove environment variables through ScopedEnv objects, each in its own
 * block, so one setting ends before the next begins. The shell tests queue their answers first,
 * make the calls in the same order, and then read back the recorded requests.
 */
#include <boost/thread.hpp>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>

#include "gui_test.h"
#include "platform/folders.h"
#include "platform/shell.h"
#include "support/scoped_env.h"

using namespace platform;
using platform_test::GuiTest;

namespace {

using qv::test::ScopedEnv;

TEST(FoldersTest, TheProgramFolderIsTheExecutablesUnlessOverridden) {
  {
    // A null value stands for an unset variable, so the folder has to come from the running
    // executable. The comparison ties the test to a binary named test_platform.
    ScopedEnv env(kProgramDirVariable, nullptr);
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    EXPECT_EQ(GetProgramFolder() + "/test_platform", exe);
  }
  // The trailing slash is dropped, so callers can append "/name" to the folder without doubling
  // it.
  ScopedEnv env(kProgramDirVariable, "/opt/quorvel/");
  EXPECT_EQ(GetProgramFolder(), "/opt/quorvel");
}

TEST(FoldersTest, TheDataFolderFollowsQvDataDirThenXdg) {
  // The process id keeps runs at the same time from sharing, or deleting, each other's folders.
  const std::string base = testing::TempDir() + "qv_data_" + std::to_string(getpid());
  {
    ScopedEnv data(kDataDirVariable, (base + "/own/").c_str());
    EXPECT_EQ(GetCommonAppDataFolder(), base + "/own");
    EXPECT_TRUE(std::filesystem::is_directory(base + "/own"));  // made when missing
  }
  {
    // The program's own variable has to be unset here, since it comes before XDG_DATA_HOME. With
    // both unset, the folder is built from HOME.
    ScopedEnv data(kDataDirVariable, nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", (base + "/xdg").c_str());
    EXPECT_EQ(GetCommonAppDataFolder(), base + "/xdg");
  }
  {
    ScopedEnv data(kDataDirVariable, nullptr);
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", (base + "/home").c_str());
    EXPECT_EQ(GetCommonAppDataFolder(), base + "/home/.local/share");
  }
  std::filesystem::remove_all(base);
}

// The pattern "*.*" turns into "*", because under Linux it would miss names without a dot. A label
// that already shows its pattern does not get it twice, while "Все файлы" has " (*)" added.
TEST(ShellFilterTest, WindowsFiltersBecomeQtFilters) {
  EXPECT_EQ(QtFilterOf("Файл профиля (*.qvp)|*.qvp|All Files (*.*)|*.*||"), "Файл профиля (*.qvp);;All Files (*)");
  EXPECT_EQ(QtFilterOf("Изображение (*.bmp)|*.bmp|Все файлы|*.*||"), "Изображение (*.bmp);;Все файлы (*)");
  EXPECT_EQ(QtFilterOf("Формат Dolmet (*.042)|*.042|Все файлы|*.*||"), "Формат Dolmet (*.042);;Все файлы (*)");
  EXPECT_EQ(QtFilterOf(""), "");
}

class ShellTest : public GuiTest {};

TEST_F(ShellTest, FileDialogsAndOpeningAreAnsweredInTests) {
  // The answers are used up in the order of the calls: a path for the open dialog, nothing for the
  // save dialog, as if cancelled, and a folder for the third.
  ScopedShellAnswers answers({std::string("/tmp/a.qvp"), std::nullopt, std::string("/tmp/inbox")});
  FileDialogOptions open;
  open.initial = "*.qvp";
  open.filter = "Файл профиля (*.qvp)|*.qvp|All Files (*.*)|*.*||";
  open.must_exist = true;
  EXPECT_EQ(GetOpenFileName(open), "/tmp/a.qvp");
  EXPECT_EQ(GetSaveFileName(FileDialogOptions{}), std::nullopt);
  std::optional<std::string> folder;
  // Browsing is called from a worker, so the GUI thread must keep serving events until it ends; a
  // blocking join could stall both.
  boost::thread worker([&] { folder = BrowseForFolder({}, "Укажите путь к папке Inbox...", "/tmp"); });
  EXPECT_TRUE(WaitUntil([&] { return worker.try_join_for(boost::chrono::milliseconds(1)); }, 5000));
  EXPECT_EQ(folder, "/tmp/inbox");
  EXPECT_TRUE(ShellOpen("/tmp/Reports.txt"));  // the script is used up: opening succeeds
  // Requests are recorded for all four calls, including the one that had no answer left, and keep
  // the options as they were passed.
  const auto requests = answers.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(requests[0].kind, ShellRequest::OpenFile);
  EXPECT_TRUE(requests[0].options.must_exist);
  EXPECT_EQ(requests[2].kind, ShellRequest::Folder);
  EXPECT_EQ(requests[2].options.title, "Укажите путь к папке Inbox...");
  EXPECT_EQ(requests[3].kind, ShellRequest::Open);
  EXPECT_EQ(requests[3].options.initial, "/tmp/Reports.txt");
}

TEST_F(ShellTest, TheClipboardHoldsText) {
  EXPECT_TRUE(SetClipboardText("001A2B3C4D5E"));
  EXPECT_EQ(GetClipboardText(), "001A2B3C4D5E");
  // An empty text replaces the previous one; it is not ignored.
  EXPECT_TRUE(SetClipboardText(""));
  EXPECT_EQ(GetClipboardText(), "");
}

}  // namespace
