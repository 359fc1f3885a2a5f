// File helpers of the program's own files: whole-file reads and atomic
// replacement, so that a crash or a full disk leaves the previous file whole.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/unique_fd.h"
#include "platform/regular_file.h"

namespace qv {

// folder + '/' + name; a folder that already ends with '/' gets none.
std::string JoinPath(const std::string& folder, const std::string& name);

// Opens a regular file for reading (never blocks on a FIFO or a device);
// an empty descriptor and errno on failure.
UniqueFd OpenRegularFileForReading(const std::string& path);

// Reads until `size` bytes or the end of the file; -1 on a read error.
long ReadFully(int fd, void* buffer, size_t size);

using platform::FileContent;

// What reading a whole file found.
struct FileReadResult {
  enum Status {
    kRead,
    kMissing,     // no such file: the usual case, no error
    kNotRead,     // not opened, not a regular file, too large or not text
    kReadFailed,  // a read failed: the bytes read before it are kept
  };
  Status status = kRead;
  std::string reason;  // kNotRead, kReadFailed: why, for the log
  explicit operator bool() const { return status == kRead; }
  // A file is there that the program could not read: it is never replaced.
  bool Unreadable() const { return status == kNotRead || status == kReadFailed; }
};

// The whole of a regular file of at most `limit` bytes (never blocks on a
// FIFO, never reads more than limit + 1 bytes); for kText a zero byte makes
// it binary data, not read.
FileReadResult ReadFileWithLimit(const std::string& path, size_t limit, FileContent content, std::string& bytes);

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

// Where failed writes are told, one line each ("<path>: not written: <reason>"
// from the writers below); nowhere until set. Any thread.
using FileWriteLog = std::function<void(const std::string& line)>;
void SetFileWriteLog(FileWriteLog log);
void LogFileWriteProblem(const std::string& line);

// Writes the bytes to a new file beside `path` (".<name>.new-<pid>-<n>"),
// flushes it to the disk and renames it over `path`. On any failure `path` is
// untouched, the new file is removed and the failure is logged
// (SetFileWriteLog). Such files that writers killed in
// the middle left in the folder are removed first, unless their writer runs.
// A `path` that is a symbolic link (or a chain of them) stays one: the file
// at its end is replaced, beside itself. A replaced file keeps its permission
// bits, and its owner and group as far as the user may give them; a new file
// gets `access` less the umask.
FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access);

// The same, but a file already at `path` is never replaced: kExists then,
// with that file and the folder as they were (a link there counts as one).
FileWriteResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, FileAccess access);

}  // namespace qv
