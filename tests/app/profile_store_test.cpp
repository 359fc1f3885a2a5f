/*
 * Runs the profile list and the .qvp file functions against real files in a temporary folder. A
 * list loads the folder when it is built, so a test first puts its files there; later changes stay
 * in memory until SaveAll writes them, while LoadProfile reads an entry's file again. Many tests
 * change files behind a loaded list to find out which side wins. Results are judged by bytes on
 * disk, entry names, message boxes and the captured write log.
 */
#include <gtest/gtest.h>

#include "support/unprivileged.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/profile_file.h"
#include "common/profile_list.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"
#include "file_limit.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/file_write_log.h"
#include "support/temp_folder.h"

namespace qv {
namespace {

using test::Exists;
using test::ReadAll;

// The built-in entry at index 0 of every list here. It has no file of its own.
constexpr char kDefaultName[] = "Профиль по умолчанию";
// Shown when the file cannot be created or replaced at all; kWriteError is for a write that began
// and failed. Both are compared byte for byte with the box texts.
constexpr char kOpenError[] = "Ну удалось открыть файл для записи профиля!";
constexpr char kWriteError[] = "Не удалось записать информациюю о профиле в файл!";

QVDRV_Profile_t ProfileWithServer(const char* server) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  std::memset(p.ServerText, 0, sizeof p.ServerText);
  std::memcpy(p.ServerText, server, std::strlen(server));
  return p;
}

// Profiles are compared by their stored image, which covers what a file can keep and leaves out
// padding in the record. The length is passed because the image contains zero bytes.
std::string ImageOf(const QVDRV_Profile_t& profile) {
  ProfileImage image{};
  SaveProfileImage(image, profile);
  return std::string(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
}

// strnlen stops at the end of the field, so a text that fills it without a closing zero is still
// read correctly.
std::string ServerOf(const QVDRV_Profile_t& p) {
  return std::string(p.ServerText, strnlen(p.ServerText, sizeof p.ServerText));
}

std::vector<std::string> NamesOf(const CProfileList& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.GetCount(); ++i) names.push_back(list.GetName(i));
  return names;
}

// The directory is read in no fixed order, hence the sort. Everything in the folder is listed, so
// a leftover temporary file would show up in the comparisons.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each test gets a new folder, new box answers and a new log, so counts of boxes and log lines
// start from zero.
class ProfileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::EnsureApplication(); }
  void Put(const std::string& name, const std::string& bytes) { test::WriteAll(folder_ / name, bytes); }

  test::TempFolder folder_;
  platform::ScopedMessageBoxAnswers boxes_;
  test::CapturedFileWriteLog log_;
};

// Only the last suffix is cut, so "a.b.qvp" gives "a.b". The suffix must be lower case, and a path
// without a folder gives no name. Of the dashes only exactly three are reserved; four are an
// ordinary name.
TEST(ProfileFileNames, NameFromPathTakesLowerCaseQvpFilesButNotTheControllerName) {
  const struct {
    const char* path;
    const char* name;
  } cases[] = {
      {"/p/A.qvp", "A"},     {"/p/Лето 2024.qvp", "Лето 2024"},
      {"/p/A.QVP", ""},      {"/p/A.Qvp", ""},
      {"A.qvp", ""},         {"/p/---.qvp", ""},
      {"/p/.qvp", ""},       {"/p/A.qvp.bak", ""},
      {"/p/a.b.qvp", "a.b"}, {"/p/----.qvp", "----"},
  };
  for (const auto& c : cases) EXPECT_EQ(ProfileNameFromPath(c.path), c.name) << c.path;
}

TEST(ProfileFileNames, NamesThatCouldLeaveTheFolderAreRefused) {
  // The last entry needs its length given: without it the string would end at the zero byte and
  // become the harmless "a".
  const std::vector<std::string> bad = {"", ".", "..", "../x", "a/b", "/abs", "a\\b", "..\\x", ".hidden", {"a\0b", 3}};
  for (const std::string& name : bad) EXPECT_FALSE(IsSafeProfileName(name)) << name;
  // Dots are refused only at the start, so "a..b" passes. "---" passes too, because this check is
  // about the folder; ProfileNameFromPath is what turns that name away.
  for (const std::string good : {"A", "Лето", "a.b", "a..b", "---", kDefaultName, " x "})
    EXPECT_TRUE(IsSafeProfileName(good)) << good;
}

// With ".qvp" a name must fit the 255 bytes of a file name; letters of two
// bytes count twice.
TEST(ProfileFileNames, NamesLongerThanAFileNameTakesAreRefused) {
  // 126 letters of two bytes are 252 bytes, and with the suffix 256, one too many. Cutting 2 bytes
  // below removes exactly one letter and leaves 254. With one-byte letters, 251 gives exactly 255
  // and still fits.
  std::string cyrillic126;
  for (int i = 0; i < 126; ++i) cyrillic126 += "Ж";
  const struct {
    std::string name;
    bool safe;
  } cases[] = {
      {std::string(251, 'L'), true}, {std::string(252, 'L'), false}, {std::string(300, 'L'), false},
      {cyrillic126.substr(2), true}, {cyrillic126, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeProfileName(c.name), c.safe) << c.name.size() << " bytes";
}

TEST_F(ProfileStoreTest, AnEmptyOrMissingFolderHoldsOnlyTheDefaultProfile) {
  // A missing folder is no error: the list is built all the same and holds the default entry.
  for (const std::string& folder : {folder_.Path(), folder_ / "missing"}) {
    CProfileList list(folder);
    ASSERT_EQ(NamesOf(list), std::vector<std::string>{kDefaultName}) << folder;
    QVDRV_Profile_t defaults{};
    SetDefaultProfile(defaults);
    EXPECT_EQ(ImageOf(list.LoadProfile(0)), ImageOf(defaults));
  }
}

TEST_F(ProfileStoreTest, LoadsValidImagesOnlyInNameOrder) {
  const std::string a = ImageOf(ProfileWithServer("a.example"));
  std::string badCrc = a;
  // Flips one bit in the checksum, the last four bytes of the image, and leaves the data as it
  // was.
  badCrc[1021] ^= 0x01;
  std::string version4 = ImageOf(ProfileWithServer("v4"));
  version4[3] = 4;  // the CRC then no longer fits either: rebuild it by hand
  {
    // The checksum runs over the first 1020 bytes, highest bit first, starting from all ones and
    // with no final inversion. It is rebuilt so that the version alone can be the reason to reject
    // this file.
    uint32_t crc = 0xFFFFFFFF;
    for (int i = 0; i < 1020; ++i) {
      crc ^= uint32_t(uint8_t(version4[i])) << 24;
      for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000) ? (crc << 1) ^ 0x04C11DB7 : crc << 1;
    }
    // Highest byte first: i = 0 shifts by 24 and fills byte 1020, i = 3 shifts by 0 and fills byte
    // 1023.
    for (int i = 0; i < 4; ++i) version4[1020 + i] = char(crc >> (24 - 8 * i));
  }
  Put("B.qvp", a);
  Put("A.qvp", ImageOf(ProfileWithServer("first.example")));
  Put("crc.qvp", badCrc);
  Put("short.qvp", a.substr(0, 1023));
  Put("empty.qvp", "");
  Put("Upper.QVP", a);
  Put("---.qvp", a);
  Put(".hidden.qvp", a);
  Put("v4.qvp", version4);
  // 1024 bytes of image and 976 more make a file of 2000. Extra bytes at the end are allowed,
  // while one byte too few, as in short.qvp, is not.
  Put("long.qvp", a + std::string(976, 'x'));
  Put("A b.qvp", a);  // file name order: ' ' sorts before '.'
  Put("notes.txt", a);
  ASSERT_EQ(mkdir((folder_ / "dir.qvp").c_str(), 0700), 0);
  // Opening a pipe for reading normally waits for a writer, so a loader that opened it like a file
  // would hang here.
  ASSERT_EQ(mkfifo((folder_ / "fifo.qvp").c_str(), 0600), 0);  // must not block the load

  CProfileList list(folder_.Path());
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "A b", "A", "B", "long"}));
  EXPECT_EQ(ServerOf(list.LoadProfile(2)), "first.example");
  EXPECT_EQ(ServerOf(list.LoadProfile(4)), "a.example");
}

TEST_F(ProfileStoreTest, ReadProfileFileLeavesTheRecordAloneOnFailure) {
  Put("ok.qvp", ImageOf(ProfileWithServer("ok")));
  Put("short.qvp", "\x00\x00\x00\x03");
  // The record starts with a known server, so a failed read that had already changed it would be
  // noticed.
  QVDRV_Profile_t p = ProfileWithServer("untouched");
  EXPECT_FALSE(ReadProfileFile(folder_ / "short.qvp", p));
  EXPECT_FALSE(ReadProfileFile(folder_ / "missing.qvp", p));
  EXPECT_FALSE(ReadProfileFile(folder_.Path(), p));
  // The same bytes under another suffix: the refusal below can only come from the name.
  std::filesystem::copy_file(folder_ / "ok.qvp", folder_ / "ok.bin");
  EXPECT_FALSE(ReadProfileFile(folder_ / "ok.bin", p));  // not named as a profile file
  EXPECT_EQ(ServerOf(p), "untouched");
  EXPECT_TRUE(ReadProfileFile(folder_ / "ok.qvp", p));
  EXPECT_EQ(ServerOf(p), "ok");
}

TEST_F(ProfileStoreTest, SavedProfilesRoundTripAsPrivateImageFiles) {
  CProfileList list(folder_.Path());
  ASSERT_TRUE(list.AddProfile("A", ProfileWithServer("a.example")));
  ASSERT_TRUE(list.AddProfile("Зима", ProfileWithServer("winter.example")));
  // Adding a second entry with the default name succeeds, but no file is made for it, so it is
  // missing from the folder and from the reloaded list.
  ASSERT_TRUE(list.AddProfile(kDefaultName, ProfileWithServer("never written")));
  ASSERT_TRUE(list.SaveAll());
  EXPECT_TRUE(boxes_.Texts().empty());
  EXPECT_EQ(FilesIn(folder_.Path()), (std::vector<std::string>{"A.qvp", "Зима.qvp"}));

  const std::string bytes = ReadAll(folder_ / "A.qvp");
  ASSERT_EQ(bytes.size(), 1024u);
  // The explicit length keeps the leading zero bytes, at which a plain literal would end.
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x00\x00\x00\x03", 4));
  EXPECT_EQ(bytes.substr(20, 10), std::string("a.example\0", 10));
  struct stat st {};
  ASSERT_EQ(stat((folder_ / "A.qvp").c_str(), &st), 0);
  // The mode is exact: the owner may read and write, nobody else has access.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  CProfileList again(folder_.Path());
  EXPECT_EQ(NamesOf(again), (std::vector<std::string>{kDefaultName, "A", "Зима"}));
  EXPECT_EQ(ImageOf(again.LoadProfile(2)), ImageOf(ProfileWithServer("winter.example")));
}

TEST_F(ProfileStoreTest, FindsNamesExactlyAndTheFirstOfTwo) {
  CProfileList list(folder_.Path());
  list.AddProfile("A", ProfileWithServer("1"));
  list.AddProfile("A", ProfileWithServer("2"));
  // Index 0 is the default entry, so the first "A" is 1 and hides the second one at 2.
  EXPECT_EQ(list.FindByName("A"), 1);
  EXPECT_EQ(list.FindByName("a"), -1);
  EXPECT_EQ(list.FindByName(kDefaultName), 0);
  // GetName answers an index outside the list with an empty string on both sides, unlike
  // LoadProfile, which throws.
  EXPECT_EQ(list.GetName(3), "");
  EXPECT_EQ(list.GetName(-1), "");
}

TEST_F(ProfileStoreTest, RefusesNamesThatCouldLeaveTheFolder) {
  CProfileList list(folder_.Path());
  list.AddProfile("A", ProfileWithServer("a"));
  for (const std::string bad : {"", "../escape", "sub/x", "..", ".x", "a\\b"}) {
    EXPECT_FALSE(list.AddProfile(bad, ProfileWithServer("x"))) << bad;
    EXPECT_FALSE(list.Rename(1, bad)) << bad;
  }
  EXPECT_FALSE(list.Rename(0, "Другое"));  // the default entry keeps its name
  EXPECT_TRUE(list.Rename(0, kDefaultName));
  // An index past the end is refused quietly, while a negative one throws.
  EXPECT_FALSE(list.Rename(5, "B"));
  EXPECT_THROW(list.Rename(-1, "B"), CExceptionWrongIndex);
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "A"}));
  ASSERT_TRUE(list.SaveAll());
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<std::string>{"A.qvp"});
  // Looks beside the folder as well, since a name that got out would leave no trace in the
  // folder's own listing.
  EXPECT_FALSE(Exists(folder_.Path() + "/../escape.qvp"));
}

TEST_F(ProfileStoreTest, LoadProfileTakesAFileChangedOnDiskAndKeepsTheMemoryCopyOfAVanishedOne) {
  Put("A.qvp", ImageOf(ProfileWithServer("old")));
  CProfileList list(folder_.Path());
  // The list has already read "old", so getting "new" means that LoadProfile went back to the
  // file.
  Put("A.qvp", ImageOf(ProfileWithServer("new")));
  EXPECT_EQ(ServerOf(list.LoadProfile(1)), "new");
  unlink((folder_ / "A.qvp").c_str());
  // The memory copy is the one from the last successful load, "new", not the one from when the
  // list was built.
  EXPECT_EQ(ServerOf(list.LoadProfile(1)), "new");
  EXPECT_THROW(list.LoadProfile(2), CExceptionWrongIndex);
  EXPECT_THROW(list.LoadProfile(-1), CExceptionWrongIndex);
  // The index rules differ: SetProfile ignores one past the end and throws on a negative one,
  // while LoadProfile throws on both.
  list.SetProfile(7, ProfileWithServer("ignored"));
  EXPECT_THROW(list.SetProfile(-1, ProfileWithServer("x")), CExceptionWrongIndex);

  // A file of the default entry's name never replaces the built-in default.
  Put(std::string(kDefaultName) + ".qvp", ImageOf(ProfileWithServer("impostor")));
  EXPECT_EQ(ServerOf(list.LoadProfile(0)), "127.0.0.1");
}

// A save writes the entries this run added or changed, and only those: the
// other files stay exactly as they are on disk, whatever happened to them
// outside the program since the store was loaded.
TEST_F(ProfileStoreTest, SavingWritesOnlyTheChangedEntriesAndLeavesTheOtherFilesAlone) {
  const std::string shared = folder_ / "shared.bin";
  test::WriteAll(shared, ImageOf(ProfileWithServer("shared")));
  // A link shows two kinds of unwanted write: replacing it would leave a regular file, and writing
  // through it would change the shared file.
  ASSERT_EQ(symlink(shared.c_str(), (folder_ / "Link.qvp").c_str()), 0);
  // The long tail makes a rewrite visible, because a saved image has only 1024 bytes.
  const std::string big = ImageOf(ProfileWithServer("big")) + std::string(10 * 1024 * 1024, 'x');
  Put("Big.qvp", big);
  Put("Edited.qvp", ImageOf(ProfileWithServer("before")));
  Put("Gone.qvp", ImageOf(ProfileWithServer("gone")));
  Put("Mine.qvp", ImageOf(ProfileWithServer("mine")));
  CProfileList list(folder_.Path());
  ASSERT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "Big", "Edited", "Gone", "Link", "Mine"}));

  const std::string outside = ImageOf(ProfileWithServer("changed outside"));
  Put("Edited.qvp", outside);
  // An unchanged entry whose file has vanished must not be brought back by the save.
  unlink((folder_ / "Gone.qvp").c_str());
  ASSERT_TRUE(list.AddProfile("New", ProfileWithServer("new")));
  list.SetProfile(list.FindByName("Mine"), ProfileWithServer("mine 2"));
  EXPECT_TRUE(list.SaveAll());

  EXPECT_EQ(ReadAll(folder_ / "New.qvp"), ImageOf(ProfileWithServer("new")));
  EXPECT_EQ(ReadAll(folder_ / "Mine.qvp"), ImageOf(ProfileWithServer("mine 2")));
  EXPECT_EQ(ReadAll(folder_ / "Edited.qvp"), outside);
  EXPECT_FALSE(Exists(folder_ / "Gone.qvp"));
  EXPECT_EQ(ReadAll(folder_ / "Big.qvp"), big);
  struct stat st {};
  ASSERT_EQ(lstat((folder_ / "Link.qvp").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadAll(shared), ImageOf(ProfileWithServer("shared")));

  // Once written, an entry is left alone by the next saves and deletions too.
  const std::string againOutside = ImageOf(ProfileWithServer("again outside"));
  Put("New.qvp", againOutside);
  EXPECT_TRUE(list.SaveAll());
  // A deletion touches the deleted entry's file and no other. "Big" was at index 1, and the entry
  // that moves up to 1 is the one to show.
  EXPECT_EQ(list.DeleteProfile(list.FindByName("Big")), 1);
  EXPECT_EQ(ReadAll(folder_ / "New.qvp"), againOutside);
  EXPECT_EQ(ReadAll(folder_ / "Edited.qvp"), outside);
  EXPECT_TRUE(boxes_.Texts().empty());

  // A renamed entry is written under its new name; the old file stays.
  ASSERT_TRUE(list.Rename(list.FindByName("Mine"), "Renamed"));
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(ReadAll(folder_ / "Renamed.qvp"), ImageOf(ProfileWithServer("mine 2")));
  EXPECT_TRUE(Exists(folder_ / "Mine.qvp"));

  // A change that the entry's own file replaces (LoadProfile) is not saved.
  list.SetProfile(list.FindByName("Edited"), ProfileWithServer("dropped"));
  // Reading the file drops the pending change along with its mark. The file is then changed once
  // more, so that a save still holding either old content would be noticed.
  EXPECT_EQ(ServerOf(list.LoadProfile(list.FindByName("Edited"))), "changed outside");
  Put("Edited.qvp", againOutside);
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(ReadAll(folder_ / "Edited.qvp"), againOutside);
}

// A save that cannot write an entry takes it back: a new one goes, so the
// next save writes only what changed since.
TEST_F(ProfileStoreTest, EntriesAFailedSaveCouldNotWriteAreTakenBack) {
  Put("Keep.qvp", ImageOf(ProfileWithServer("keep")));
  CProfileList list(folder_.Path());
  list.AddProfile("A", ProfileWithServer("a"));
  list.AddProfile("B", ProfileWithServer("b"));
  {
    // The superuser may write whatever the folder's mode says, so the rights are dropped for the
    // save. If that did not work the save would succeed, hence the fatal check.
    test::ScopedUnprivileged unprivileged(folder_.Path());
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_FALSE(list.SaveAll());
  }
  // Gives the folder its write permission back, which the rest of the test and the removal of the
  // folder need.
  chmod(folder_.Path().c_str(), 0700);
  // Two entries failed but there is only one box: the message comes once for each save, not once
  // for each entry.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kOpenError});
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "Keep"}));
  const std::string outside = ImageOf(ProfileWithServer("outside"));
  Put("Keep.qvp", outside);
  // With "A" and "B" taken back nothing is left to write, so this save succeeds and "Keep" retains
  // its outside change.
  EXPECT_TRUE(list.SaveAll());
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<std::string>{"Keep.qvp"});
  EXPECT_EQ(ReadAll(folder_ / "Keep.qvp"), outside);
  EXPECT_EQ(boxes_.Texts().size(), 1u);
}

TEST_F(ProfileStoreTest, DeleteRemovesTheFileAndTellsWhichEntryToShow) {
  CProfileList list(folder_.Path());
  list.AddProfile("A", ProfileWithServer("a"));
  list.AddProfile("B", ProfileWithServer("b"));
  ASSERT_TRUE(list.SaveAll());

  EXPECT_EQ(list.DeleteProfile(3), -1);
  EXPECT_THROW(list.DeleteProfile(-1), CExceptionWrongIndex);
  // The result is the index to show next. Deleting the last of three, index 2, gives 1; deleting
  // index 1 further down also gives 1, where "B" has moved up.
  EXPECT_EQ(list.DeleteProfile(2), 1);
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "A"}));
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<std::string>{"A.qvp"});

  list.AddProfile("B", ProfileWithServer("b"));
  list.SaveAll();
  EXPECT_EQ(list.DeleteProfile(1), 1);
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "B"}));
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<std::string>{"B.qvp"});

  // The default entry has no file; even a file of its name is not taken for it.
  Put(std::string(kDefaultName) + ".qvp", ImageOf(ProfileWithServer("x")));
  EXPECT_EQ(list.DeleteProfile(0), 0);
  const std::string path = folder_ / (std::string(kDefaultName) + ".qvp");
  // The box names the path and error 2, the code for a file not found, although a file of that
  // name exists. The deletion fails without touching it, and the result 0 keeps the default entry
  // shown.
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{"Не удалось удалить профиль.\r\nФайл: " + path + "\r\nОшибка: 2"});
  EXPECT_EQ(boxes_.Requests().back().type, platform::MB_OK);
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_TRUE(Exists(path));

  // A file removed behind the store's back cannot be deleted: the entry stays.
  unlink((folder_ / "B.qvp").c_str());
  // The result is the same as after a successful deletion from the middle, so only the unchanged
  // count tells that it failed.
  EXPECT_EQ(list.DeleteProfile(1), 1);
  EXPECT_EQ(list.GetCount(), 2);
}

TEST_F(ProfileStoreTest, AWriteThatFailsKeepsTheOldFileAndReportsTheFailure) {
  const std::string oldBytes = ImageOf(ProfileWithServer("old"));
  Put("A.qvp", oldBytes);
  CProfileList list(folder_.Path());
  list.SetProfile(1, ProfileWithServer("new"));
  {
    // Half of the 1024 bytes fit, so the write starts and then breaks off. The old file survives
    // only because the new bytes do not go straight into it.
    test::ScopedFileSizeLimit limit(512);  // the disk is full after 512 bytes
    EXPECT_FALSE(list.SaveAll());
  }
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kWriteError});
  EXPECT_EQ(boxes_.Requests().back().type, platform::MB_ICONERROR);
  EXPECT_EQ(ReadAll(folder_ / "A.qvp"), oldBytes);
  EXPECT_EQ(FilesIn(folder_.Path()), std::vector<std::string>{"A.qvp"});  // no partial file left
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{folder_ / "A.qvp" + ": not written: File too large"});

  // The entry is its file's again, and the next save has nothing to write.
  EXPECT_EQ(ServerOf(list.LoadProfile(1)), "old");
  // With the file gone, a save that still held the change would create it again; its absence
  // afterwards proves that nothing was pending.
  unlink((folder_ / "A.qvp").c_str());
  EXPECT_TRUE(list.SaveAll());
  EXPECT_FALSE(Exists(folder_ / "A.qvp"));
}

// The old file is there, but a save needs to create a new file in the folder, so the folder's
// permissions decide. The failure counts as one of opening, not of writing.
TEST_F(ProfileStoreTest, AFolderThatCannotTakeNewFilesGivesTheOpenErrorAndKeepsTheOldFile) {
  const std::string oldBytes = ImageOf(ProfileWithServer("old"));
  Put("A.qvp", oldBytes);
  CProfileList list(folder_.Path());
  list.SetProfile(1, ProfileWithServer("new"));
  {
    test::ScopedUnprivileged unprivileged(folder_.Path());
    ASSERT_TRUE(unprivileged.Active());
    EXPECT_FALSE(list.SaveAll());
  }
  chmod(folder_.Path().c_str(), 0700);
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kOpenError});
  EXPECT_EQ(ReadAll(folder_ / "A.qvp"), oldBytes);
}

// One entry that cannot be written blocks none of the others, now or later.
TEST_F(ProfileStoreTest, SaveAllWritesEveryOtherEntryPastOneThatCannotBeWritten) {
  ASSERT_EQ(mkdir((folder_ / "Dir.qvp").c_str(), 0700), 0);  // a folder where the file would go
  CProfileList list(folder_.Path());
  list.AddProfile("A", ProfileWithServer("a"));
  // The blocked entry stands between two good ones, so "Z" on disk shows that the save went on
  // after the failure.
  list.AddProfile("Dir", ProfileWithServer("refused"));
  list.AddProfile("Z", ProfileWithServer("z"));
  EXPECT_FALSE(list.SaveAll());
  EXPECT_EQ(boxes_.Texts(), std::vector<std::string>{kOpenError});
  EXPECT_EQ(NamesOf(list), (std::vector<std::string>{kDefaultName, "A", "Z"}));
  EXPECT_EQ(FilesIn(folder_.Path()), (std::vector<std::string>{"A.qvp", "Dir.qvp", "Z.qvp"}));
  EXPECT_EQ(log_.Lines(), std::vector<std::string>{folder_ / "Dir.qvp" +
                                                   ": profile not saved: the file there is no profile and is kept"});

  list.AddProfile("B", ProfileWithServer("b"));
  EXPECT_TRUE(list.SaveAll());
  // A fresh list is in file name order: default, "A", "B", "Z". In the old list "B" was added last
  // and would be index 3. The folder Dir.qvp is not loaded and takes no index.
  EXPECT_EQ(ServerOf(CProfileList(folder_.Path()).LoadProfile(2)), "b");
  // Still the one box from the first save, so the refused entry was not tried again.
  EXPECT_EQ(boxes_.Texts().size(), 1u);

  // A store under a regular file cannot create anything.
  Put("plain", "");
  // A path below a regular file cannot be a folder. Building the list still works, and the failure
  // appears only when the save tries to create the file; the new entry is then taken back.
  CProfileList nowhere(folder_ / "plain");
  nowhere.AddProfile("A", ProfileWithServer("a"));
  EXPECT_FALSE(nowhere.SaveAll());
  EXPECT_EQ(boxes_.Texts().back(), kOpenError);
  EXPECT_EQ(NamesOf(nowhere), std::vector<std::string>{kDefaultName});
  EXPECT_EQ(log_.Lines().back(), folder_ / "plain/A.qvp" + ": not written: Not a directory");
}

}  // namespace
}  // namespace qv
