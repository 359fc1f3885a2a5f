// The profile store: the built-in default entry first, then the profiles of
// the .qvp files of one folder, then those added during the run. Used on the
// window thread only; no lock.
#pragma once
#include <string>
#include <vector>

#include "common/checked_vector.h"
#include "common/profile_entry.h"

namespace qv {

class CProfileList {
 public:
  // Loads the folder at once (Reload).
  explicit CProfileList(std::string folder);

  // The default entry, then every valid profile file of the folder in name
  // order; files that do not read, and hidden ones, are skipped. True.
  bool Reload();
  // One line for the log per file the last Reload left out, with the reason.
  const std::vector<std::string>& LeftOut() const { return leftOut_; }
  void AddDefaultProfile();

  // A store loaded from folder now would hold an entry of this name: the
  // default one's, or that of a valid profile file. Reads that one file only.
  static bool FolderHolds(const std::string& folder, const std::string& name);

  std::string MakeFilePath(const std::string& name) const;
  const std::string& Folder() const { return folder_; }

  int GetCount() const { return entries_.GetCount(); }
  // Empty for an index that names no entry.
  std::string GetName(int index) const;
  // The first entry of exactly this name, or -1.
  int FindByName(const std::string& name) const;

  // The entry's profile, refreshed from its file when the file reads (the
  // entry then matches its file again). Any bad index throws
  // CExceptionWrongIndex.
  QVDRV_Profile_t LoadProfile(int index);

  // In memory only, and the entry is marked unsaved; SaveAll writes the
  // files. False, and nothing added or renamed, for a name that cannot be a
  // file name (IsSafeProfileName). Rename also refuses a new name for the
  // default entry, and ignores an index at or above the count (false); a
  // negative index throws.
  bool AddProfile(const std::string& name, const QVDRV_Profile_t& profile);
  bool Rename(int index, const std::string& name);
  // An index at or above the count is ignored; a negative one throws.
  void SetProfile(int index, const QVDRV_Profile_t& profile);

  // Writes the entries marked unsaved (never the default one) to their
  // files, each replaced atomically; the files of the others are not
  // touched, so a change made outside the program stays. A file that is
  // there but does not read as a profile is never replaced: the open-error
  // box. Every marked entry is tried; one that could not be written goes
  // back to what its file holds (an entry without a file goes), and the
  // failure is logged (SetFileWriteLog). False, with the box of the first
  // failure, when any failed; the store then holds no unsaved entry.
  bool SaveAll();

  // Deletes the entry's file and the entry, writes the unsaved entries and
  // returns the index to select next; the same index when the file could not
  // be deleted (error box), -1 for an index at or above the count. The
  // default entry is never deleted.
  int DeleteProfile(int index);

 private:
  // Replaces the entry's profile; unsaved is its new mark.
  void StoreProfile(int index, const QVDRV_Profile_t& profile, bool unsaved);

  // A file is at path that does not read as a profile.
  static bool HoldsUnreadFile(const std::string& path);

  std::string folder_;
  CCheckedVector<ProfileEntry> entries_;
  std::vector<std::string> leftOut_;
};

}  // namespace qv
