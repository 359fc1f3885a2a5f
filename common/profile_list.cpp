/*
 * Keeps the profiles in memory and brings them in line with one folder on request. Reload rebuilds
 * the list from the files, edits only mark an entry unsaved, and SaveAll writes the marked entries
 * or takes them back to their saved state. The saved name and profile in each entry are what makes
 * that return possible, so they change only after a read or a successful write. The default entry
 * must stay at index 0, because the checks for loading, renaming and deleting know it by that
 * index.
 */
#include "common/profile_list.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "common/debug_trace.h"
#include "common/format_std_string.h"
#include "common/profile_file.h"
#include "engine/profile_defaults.h"
#include "platform/message_box.h"

namespace qv {

namespace {

constexpr const char* kOpenErrorText = "Ну удалось открыть файл для записи профиля!";
constexpr const char* kWriteErrorText = "Не удалось записать информациюю о профиле в файл!";
constexpr const char* kDeleteErrorFormat = "Не удалось удалить профиль.\r\nФайл: %s\r\nОшибка: %i";

QVDRV_Profile_t DefaultProfile() {
  QVDRV_Profile_t profile{};
  SetDefaultProfile(profile);
  return profile;
}

// The profile names of the folder's .qvp files in the order of their file
// names, whatever their kind: reading the file tells a name that is no
// regular file.
std::vector<std::string> ProfileNamesOf(const std::string& folder) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  // An error, such as a folder that does not exist, ends the listing without an exception; the
  // names found before it are kept.
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().native();
    // ProfileNameFromPath refuses a path without '/', so one is put before the bare file name.
    if (!ProfileNameFromPath("/" + file).empty()) files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end());  // "A b.qvp" before "A.qvp", as before
  std::vector<std::string> names;
  names.reserve(files.size());
  for (const std::string& file : files) names.push_back(ProfileNameFromPath("/" + file));
  return names;
}

}  // namespace

CProfileList::CProfileList(std::string folder) : folder_(std::move(folder)) { Reload(); }

bool CProfileList::Reload() {
  entries_.RemoveAll();
  leftOut_.clear();
  const std::vector<std::string> names = ProfileNamesOf(folder_);
  // One more than the names, for the default entry.
  entries_.Reserve(static_cast<int>(names.size()) + 1);
  AddDefaultProfile();
  const QVDRV_Profile_t defaults = DefaultProfile();
  for (const std::string& name : names) {
    if (!IsSafeProfileName(name)) continue;
    const std::string path = MakeFilePath(name);
    QVDRV_Profile_t profile = defaults;
    std::string reason;
    // A file that vanished after the listing fails with an empty reason and is passed over without
    // a line in leftOut_.
    if (ReadProfileFile(path, profile, reason)) {
      // The saved name and profile start equal to the loaded ones, so a later failed save can
      // return to them.
      entries_.Add(ProfileEntry{name, profile, false, name, profile});
    } else if (!reason.empty()) {
      leftOut_.push_back(path + ": profile left out: " + reason);
    }
  }
  return true;
}

void CProfileList::AddDefaultProfile() {
  entries_.Add(ProfileEntry{kDefaultProfileName, DefaultProfile(), false, kDefaultProfileName, DefaultProfile()});
}

bool CProfileList::FolderHolds(const std::string& folder, const std::string& name) {
  if (name == kDefaultProfileName) return true;
  // As Reload takes them: a safe name whose file reads ("---" never does).
  QVDRV_Profile_t scratch{};
  return IsSafeProfileName(name) && ReadProfileFile(JoinPath(folder, name + kProfileExtension), scratch);
}

std::string CProfileList::MakeFilePath(const std::string& name) const {
  return JoinPath(folder_, name + kProfileExtension);
}

std::string CProfileList::GetName(int index) const {
  if (index < 0 || index >= entries_.GetCount()) return std::string();
  return entries_.ElementAt(index).name;
}

int CProfileList::FindByName(const std::string& name) const {
  for (int i = 0; i < entries_.GetCount(); ++i)
    if (entries_.ElementAt(i).name == name) return i;
  return -1;
}

QVDRV_Profile_t CProfileList::LoadProfile(int index) {
  DebugTrace("%i %i", entries_.GetCount(), index);
  // This is a copy: changes to it reach the list only through StoreProfile or SetAt.
  ProfileEntry entry = entries_.GetAt(index);
  // When the read fails, the stored entry keeps its profile and its unsaved mark, and that profile
  // is returned.
  if (index > 0 && IsSafeProfileName(entry.name) && ReadProfileFile(MakeFilePath(entry.name), entry.profile))
    StoreProfile(index, entry.profile, false);
  return entries_.GetAt(index).profile;
}

bool CProfileList::AddProfile(const std::string& name, const QVDRV_Profile_t& profile) {
  if (!IsSafeProfileName(name)) return false;
  // The empty savedName tells SaveAll that no file stands behind this entry, so it is removed if
  // its first write fails.
  entries_.Add(ProfileEntry{name, profile, true, {}, {}});
  return true;
}

bool CProfileList::Rename(int index, const std::string& name) {
  if (index >= entries_.GetCount()) return false;
  ProfileEntry entry = entries_.GetAt(index);
  // An unchanged name succeeds without marking the entry, and for the default entry too, which is
  // why this test comes before the index check.
  if (entry.name == name) return true;
  // The default entry keeps its name: it is the one entry without a file.
  if (index == 0 || !IsSafeProfileName(name)) return false;
  // savedName keeps the old name until the save succeeds, so a failure can bring it back.
  entry.name = name;
  entry.unsaved = true;
  entries_.SetAt(index, entry);
  return true;
}

void CProfileList::SetProfile(int index, const QVDRV_Profile_t& profile) { StoreProfile(index, profile, true); }

void CProfileList::StoreProfile(int index, const QVDRV_Profile_t& profile, bool unsaved) {
  if (index >= entries_.GetCount()) return;
  ProfileEntry entry = entries_.GetAt(index);
  entry.profile = profile;
  entry.unsaved = unsaved;
  // An edit leaves savedProfile alone: it must go on holding the file's content for SaveAll to
  // restore.
  if (!unsaved) entry.savedProfile = profile;
  entries_.SetAt(index, entry);
}

bool CProfileList::SaveAll() {
  // Every unsaved entry is tried; one that fails goes back to what its file
  // holds (a new one goes), so no failure blocks the later saves. The box
  // tells the first failure.
  const char* failure = nullptr;
  // i moves on only when the entry stays in the list; after RemoveAt the next entry already stands
  // at i.
  for (int i = 0; i < entries_.GetCount();) {
    ProfileEntry entry = entries_.GetAt(i);
    if (!entry.unsaved || entry.name == kDefaultProfileName) {
      ++i;
      continue;
    }
    const std::string path = MakeFilePath(entry.name);
    // This result stands when the name or an unreadable file forbids the write, and it selects the
    // open-error text below.
    FileWriteResult written{FileWriteResult::kNotCreated, EINVAL};
    // An exception counts as a failed write of this one entry, so the loop still reaches the
    // others.
    try {
      if (!IsSafeProfileName(entry.name)) {
        LogFileWriteProblem(path + ": profile not saved: the name cannot be a file name");
      } else if (HoldsUnreadFile(path)) {
        LogFileWriteProblem(path + ": profile not saved: the file there is no profile and is kept");
      } else {
        written = WriteProfileFile(path, entry.profile);
      }
    } catch (...) {
      written = {FileWriteResult::kNotWritten, EIO};
    }
    if (written) {
      entry.unsaved = false;
      entry.savedName = entry.name;
      entry.savedProfile = entry.profile;
      entries_.SetAt(i++, entry);
      continue;
    }
    if (!failure) failure = written.stage == FileWriteResult::kNotCreated ? kOpenErrorText : kWriteErrorText;
    if (entry.savedName.empty()) {
      entries_.RemoveAt(i);
      continue;
    }
    entry.name = entry.savedName;
    entry.profile = entry.savedProfile;
    entry.unsaved = false;
    entries_.SetAt(i++, entry);
  }
  // The box waits until the loop is done, when every entry is already saved, restored or removed.
  if (failure) platform::MessageBox(failure, platform::MB_ICONERROR);
  return failure == nullptr;
}

bool CProfileList::HoldsUnreadFile(const std::string& path) {
  QVDRV_Profile_t scratch{};
  std::string reason;
  // Both parts are needed: a valid profile may be replaced, and a missing file, which gives no
  // reason, may be created.
  return !ReadProfileFile(path, scratch, reason) && !reason.empty();
}

int CProfileList::DeleteProfile(int index) {
  if (index >= entries_.GetCount()) return -1;
  const ProfileEntry entry = entries_.GetAt(index);
  const std::string path = MakeFilePath(entry.name);
  // The default entry has no file of its own, even when a file of its name
  // exists: it is refused as a missing file.
  int error = ENOENT;
  // unlink runs only for an entry past the default one with a usable name; otherwise ENOENT stays
  // and the box shows it.
  if (index > 0 && IsSafeProfileName(entry.name)) error = unlink(path.c_str()) == 0 ? 0 : errno;
  if (error != 0) {
    platform::MessageBox(FormatStdString(kDeleteErrorFormat, path.c_str(), error), platform::MB_OK);
    return index;
  }
  entries_.RemoveAt(index);
  SaveAll();
  // The count is read after SaveAll, which may itself remove entries. Deleting index 3 of 4 leaves
  // 3 entries, so 2 is returned.
  if (index >= entries_.GetCount()) index = entries_.GetCount() - 1;
  return index;
}

}  // namespace qv
