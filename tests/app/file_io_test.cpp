// Atomic writes: the leftovers of writers killed before their rename, new
// files that never replace one, and the log line of every failed write.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/file_io.h"
#include "file_limit.h"
#include "support/file_write_log.h"
#include "support/unprivileged.h"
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

// Each failure names its file and the system's reason; a write that worked
// and a name that is taken already (the caller picks another) log nothing.
TEST(AtomicWriteFailures, EachIsLoggedWithItsFileAndReason) {
  test::TempFolder folder;
  WriteAll(folder / "taken.lx", "kept");
  ASSERT_EQ(mkdir((folder / "folder.ini").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((folder / "locked").c_str(), 0700), 0);
  const struct {
    const char* name;
    std::function<FileWriteResult(const std::string& path)> write;
    const char* reason;  // nullptr: no line
  } cases[] = {
      {"fine.ini", [](const std::string& p) { return WriteFileAtomically(p, "x", FileAccess::Shared); }, nullptr},
      {"taken.lx", [](const std::string& p) { return WriteNewFileAtomically(p, "x", FileAccess::Shared); }, nullptr},
      {"full.qvp",
       [](const std::string& p) {
         test::ScopedFileSizeLimit full(100);
         return WriteFileAtomically(p, std::string(1024, 'x'), FileAccess::OwnerOnly);
       },
       "File too large"},
      {"full.lx",
       [](const std::string& p) {
         test::ScopedFileSizeLimit full(100);
         return WriteNewFileAtomically(p, std::string(1024, 'x'), FileAccess::Shared);
       },
       "File too large"},
      {"missing/Calibrate.ini", [](const std::string& p) { return WriteFileAtomically(p, "x", FileAccess::Shared); },
       "No such file or directory"},
      {"folder.ini", [](const std::string& p) { return WriteFileAtomically(p, "x", FileAccess::Shared); },
       "Is a directory"},
      {"locked/Quorvel.ini",
       [&](const std::string& p) {
         test::ScopedUnprivileged nobody(folder / "locked");
         return WriteFileAtomically(p, "x", FileAccess::Shared);
       },
       "Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::CapturedFileWriteLog log;
    const std::string path = folder / c.name;
    const FileWriteResult written = c.write(path);
    if (!c.reason) {
      EXPECT_TRUE(log.Lines().empty());
      continue;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{path + ": not written: " + c.reason});
  }
  EXPECT_EQ(ReadAll(folder / "taken.lx"), "kept");
}

}  // namespace
}  // namespace qv
