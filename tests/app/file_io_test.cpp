// Atomic writes: the leftovers of writers killed before their rename, new
// files that never replace one, the log line of every failed write, and what
// a replaced file keeps: the links to it, its bits, owner and group.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "file_limit.h"
#include "support/file_write_log.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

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
      ".A.qvp.new-" + dead + "-x",  ".A.qvp.old-" + dead + "-0", ".new-" + dead + "-0", "A.qvp",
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


std::string LinkText(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "(no link)";
  std::string text(4096, '\0');
  const ssize_t n = readlink(path.c_str(), text.data(), text.size());
  text.resize(n < 0 ? 0 : static_cast<size_t>(n));
  return text;
}

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

mode_t BitsOf(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : saved_(umask(mask)) {}
  ~ScopedUmask() { umask(saved_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t saved_;
};

// A save through a link writes the file at the link's end, beside that file,
// and leaves every link as it was: an absolute link, a link to a link, a
// relative link (taken from its own folder, not the current one), a link to
// a file that is not there yet.
TEST(AtomicWriteKeepsLinkAndMode, ASaveThroughLinksWritesTheFileAtTheirEnd) {
  test::TempFolder folder;
  const std::string shared = folder / "shared";
  const std::string work = folder / "work";
  for (const std::string& f : {shared, work, work + "/sub"}) ASSERT_EQ(mkdir(f.c_str(), 0700), 0);
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // name under work/, link text; the first is saved
    const char* target;                                      // under shared/
    bool existing;
  } cases[] = {
      {"a link", {{"Quorvel.ini", shared + "/Quorvel.ini"}}, "Quorvel.ini", true},
      {"a link to a link", {{"A.qvp", "B.qvp"}, {"B.qvp", shared + "/A.qvp"}}, "A.qvp", true},
      {"a relative link", {{"sub/Calibrate.ini", "../../shared/Calibrate.ini"}}, "Calibrate.ini", true},
      {"a link to no file yet", {{"new.ini", "../shared/new.ini"}}, "new.ini", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = shared + "/" + c.target;
    if (c.existing) WriteAll(target, "old");
    for (const auto& [name, text] : c.links) ASSERT_EQ(symlink(text.c_str(), (work + "/" + name).c_str()), 0);
    const std::vector<std::string> sharedBefore = NamesIn(shared);

    ASSERT_TRUE(WriteFileAtomically(work + "/" + c.links.front().first, "new", FileAccess::Shared));
    EXPECT_EQ(ReadAll(target), "new");
    for (const auto& [name, text] : c.links) EXPECT_EQ(LinkText(work + "/" + name), text) << name;
    std::vector<std::string> expected = sharedBefore;
    if (!c.existing) expected.push_back(c.target);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(NamesIn(shared), expected);  // no temporary left beside the file
  }
  EXPECT_EQ(NamesIn(work), (std::vector<std::string>{"A.qvp", "B.qvp", "Quorvel.ini", "new.ini", "sub"}));
  EXPECT_EQ(NamesIn(work + "/sub"), std::vector<std::string>{"Calibrate.ini"});

  // Links that run in a circle name no file: nothing is written, the links stay.
  test::CapturedFileWriteLog log;
  ASSERT_EQ(symlink("loop2", (work + "/loop1").c_str()), 0);
  ASSERT_EQ(symlink("loop1", (work + "/loop2").c_str()), 0);
  const FileWriteResult looped = WriteFileAtomically(work + "/loop1", "x", FileAccess::Shared);
  EXPECT_FALSE(looped);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{work + "/loop1: not written: Too many levels of symbolic links"});
  EXPECT_EQ(LinkText(work + "/loop1"), "loop2");
  EXPECT_EQ(LinkText(work + "/loop2"), "loop1");
}

// A replaced file keeps its permission bits, whatever the kind of file asks
// for a new one (set-id bits are never carried); a new file gets the kind's
// bits less the umask, as before.
TEST(AtomicWriteKeepsLinkAndMode, AReplacedFileKeepsItsBitsANewOneGetsTheKindsBits) {
  test::TempFolder folder;
  ScopedUmask mask(022);
  const struct {
    FileAccess access;
    mode_t before;  // 0: no file yet
    mode_t after;
  } cases[] = {
      {FileAccess::Shared, 0640, 0640},    {FileAccess::Shared, 0604, 0604},    {FileAccess::Shared, 0777, 0777},
      {FileAccess::OwnerOnly, 0644, 0644}, {FileAccess::OwnerOnly, 0400, 0400}, {FileAccess::Shared, 04755, 0755},
      {FileAccess::Shared, 0, 0644},       {FileAccess::OwnerOnly, 0, 0600},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string path = folder / ("f" + std::to_string(n++));
    SCOPED_TRACE(path);
    if (c.before) {
      WriteAll(path, "old");
      ASSERT_EQ(chmod(path.c_str(), c.before), 0);
    }
    ASSERT_TRUE(WriteFileAtomically(path, "new", c.access));
    EXPECT_EQ(ReadAll(path), "new");
    EXPECT_EQ(BitsOf(path), c.after);
  }

  // Through a link: the file's bits, the link stays.
  WriteAll(folder / "target.qvp", "old");
  ASSERT_EQ(chmod((folder / "target.qvp").c_str(), 0664), 0);
  ASSERT_EQ(symlink("target.qvp", (folder / "link.qvp").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(folder / "link.qvp", "new", FileAccess::OwnerOnly));
  EXPECT_EQ(BitsOf(folder / "target.qvp"), 0664u);
  EXPECT_EQ(LinkText(folder / "link.qvp"), "target.qvp");
}

// The owner and group stay as far as the saver may give them: root gives
// both; a user gives a group of the user's own.
TEST(AtomicWriteKeepsLinkAndMode, AReplacedFileKeepsItsOwnerAndGroupWhereTheUserMayGiveThem) {
  test::TempFolder folder;
  const std::string path = folder / "Quorvel.ini";
  WriteAll(path, "old");
  uid_t owner = geteuid();
  gid_t group = getegid();
  if (geteuid() == 0) {
    owner = test::kNobody;
    group = test::kNobody;
  } else {
    std::vector<gid_t> groups(static_cast<size_t>(getgroups(0, nullptr)) + 1);
    groups.resize(static_cast<size_t>(getgroups(static_cast<int>(groups.size()), groups.data())));
    for (gid_t g : groups) {
      if (g != getegid()) group = g;
    }
  }
  ASSERT_EQ(chown(path.c_str(), owner, group), 0);
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);  // after chown, which may clear bits
  ASSERT_TRUE(WriteFileAtomically(path, "new", FileAccess::Shared));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, owner);
  EXPECT_EQ(st.st_gid, group);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace qv
