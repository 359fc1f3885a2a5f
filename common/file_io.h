// File helpers of the program's own files: whole-file reads and atomic
// replacement, so that a crash or a full disk leaves the previous file whole.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "common/unique_fd.h"

namespace qv {

// folder + '/' + name; a folder that already ends with '/' gets none.
std::string JoinPath(const std::string& folder, const std::string& name);

// Opens a regular file for reading (never blocks on a FIFO or a device);
// an empty descriptor and errno on failure.
UniqueFd OpenRegularFileForReading(const std::string& path);

// Reads until `size` bytes or the end of the file; -1 on a read error.
long ReadFully(int fd, void* buffer, size_t size);

enum class FileAccess {
  Shared,     // rw for everybody as the umask allows
  OwnerOnly,  // 0600: the file holds PINs and passwords
};

struct FileWriteResult {
  enum Stage {
    kWritten,
    kNotCreated,  // the new file could not be created in the folder
    kNotWritten,  // writing, flushing or putting it in place failed
    kExists,      // WriteNewFileAtomically: a file of that name is there already
  };
  Stage stage = kWritten;
  int error = 0;  // errno of the failing call
  explicit operator bool() const { return stage == kWritten; }
};

// Writes the bytes to a new file beside `path` (".<name>.new-<pid>-<n>"),
// flushes it to the disk and renames it over `path`. On any failure `path` is
// untouched and the new file is removed. Such files that writers killed in
// the middle left in the folder are removed first, unless their writer runs.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access);

// The same, but a file already at `path` is never replaced: kExists then,
// with that file and the folder as they were.
FileWriteResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, FileAccess access);

}  // namespace qv
