// Leftovers of atomic writes that were killed before their rename.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/file_io.h"
#include "temp_folder.h"

namespace qv {
namespace {

using test::Exists;
using test::ReadAll;
using test::WriteAll;

// The pid of a process that has ended (the child only exits: it is safe in a
// process with threads).
pid_t EndedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return child;
}

TEST(AtomicWriteLeftovers, TemporariesOfEndedWritersGoWhenTheFolderIsNextWritten) {
  test::TempFolder folder;
  const std::string dead = std::to_string(EndedPid());
  const std::string alive = std::to_string(getppid());
  const std::string mine = std::to_string(getpid());
  const char* removed[] = {".Quorvel.ini.new-", ".A.qvp.new-", ".with.new-in.the name.qvp.new-"};
  for (const char* stem : removed) {
    WriteAll(folder / (stem + dead + "-0"), "partial");
    WriteAll(folder / (stem + dead + "-17"), "partial");
  }
  const std::string kept[] = {
      ".A.qvp.new-" + alive + "-0",  // a running copy may be writing it
      ".A.qvp.new-" + mine + "-0",   // another thread of this one may be
      "A.qvp.new-" + dead + "-0",    // not hidden: not ours
      ".A.qvp.new-" + dead,          // no counter
      ".A.qvp.new-" + dead + "-x",
      ".A.qvp.old-" + dead + "-0",
      ".new-" + dead + "-0",
      "A.qvp",
  };
  for (const std::string& name : kept) WriteAll(folder / name, "keep");
  const std::string folderLike = folder / (".B.qvp.new-" + dead + "-1");
  ASSERT_EQ(mkdir(folderLike.c_str(), 0700), 0);

  ASSERT_TRUE(WriteFileAtomically(folder / "B.qvp", "new", FileAccess::Shared));
  EXPECT_EQ(ReadAll(folder / "B.qvp"), "new");
  for (const char* stem : removed) {
    EXPECT_FALSE(Exists(folder / (stem + dead + "-0"))) << stem;
    EXPECT_FALSE(Exists(folder / (stem + dead + "-17"))) << stem;
  }
  for (const std::string& name : kept) EXPECT_EQ(ReadAll(folder / name), "keep") << name;
  EXPECT_TRUE(Exists(folderLike));
}

// A writer killed in the middle, many times over: the folder does not fill up.
TEST(AtomicWriteLeftovers, KilledWritersLeaveNothingBehindOnceTheFolderIsWrittenAgain) {
  test::TempFolder folder;
  // Each stands for a write killed between creating its temporary and the rename.
  for (int i = 0; i < 20; ++i) WriteAll(folder / (".A.qvp.new-" + std::to_string(EndedPid()) + "-0"), "partial");
  ASSERT_TRUE(WriteFileAtomically(folder / "A.qvp", "whole", FileAccess::OwnerOnly));
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1);
  EXPECT_EQ(ReadAll(folder / "A.qvp"), "whole");
}

// A new file never replaces one of the same name; it leaves no temporary.
TEST(AtomicNewFile, TakesAFreeNameOnlyAndLeavesNothingElse) {
  test::TempFolder folder;
  ASSERT_TRUE(WriteNewFileAtomically(folder / "A.lx", "first", FileAccess::Shared));
  const FileWriteResult second = WriteNewFileAtomically(folder / "A.lx", "second", FileAccess::Shared);
  EXPECT_EQ(second.stage, FileWriteResult::kExists);
  EXPECT_EQ(ReadAll(folder / "A.lx"), "first");
  EXPECT_EQ(WriteNewFileAtomically(folder / "missing/A.lx", "x", FileAccess::Shared).stage,
            FileWriteResult::kNotCreated);
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, 1);
}

}  // namespace
}  // namespace qv
