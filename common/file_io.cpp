#include "common/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>

#include "platform/regular_file.h"

namespace qv {

namespace {

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

constexpr char kTemporaryMark[] = ".new-";

std::mutex writeLogLock;
FileWriteLog writeLog;  // under writeLogLock

bool AllDigits(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The writer's pid of a temporary name ".<name>.new-<pid>-<n>"; 0 for any other name.
pid_t WriterOfTemporary(const std::string& name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  const size_t mark = name.rfind(kTemporaryMark);
  if (mark == std::string::npos || mark < 2) return 0;
  const std::string tail = name.substr(mark + sizeof kTemporaryMark - 1);
  const size_t dash = tail.find('-');
  if (dash == std::string::npos || !AllDigits(tail.substr(0, dash)) || !AllDigits(tail.substr(dash + 1))) return 0;
  return static_cast<pid_t>(std::stol(tail.substr(0, dash)));
}

bool ProcessRuns(pid_t pid) { return kill(pid, 0) == 0 || errno != ESRCH; }

// A write killed between creating its temporary and the rename leaves the
// temporary behind: those of writers that no longer run are removed. The
// temporaries of this process and of running ones may be in use.
void RemoveDeadTemporaries(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    const pid_t writer = WriterOfTemporary(name);
    if (writer <= 0 || writer == getpid() || ProcessRuns(writer)) continue;
    const std::string path = JoinPath(folder, name);
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(path.c_str());
  }
  closedir(dir);
}

// A hidden name in the same folder that no search pattern of ours matches.
UniqueFd CreateTemporaryBeside(const std::string& path, mode_t mode, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  // The base name is cut so that long names still leave room for the suffix.
  const std::string base = BaseNameOf(path).substr(0, 100);
  const std::string stem = JoinPath(FolderOf(path), "." + base + kTemporaryMark + std::to_string(getpid()) + "-");
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(counter.fetch_add(1));
    const int fd = open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return UniqueFd(fd);
    if (errno != EEXIST) break;
  }
  tempPath.clear();
  return UniqueFd();
}

void SyncFolder(const std::string& folder) {
  UniqueFd dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) fsync(dir.Get());
}

}  // namespace

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

UniqueFd OpenRegularFileForReading(const std::string& path) { return UniqueFd(platform::OpenRegularFile(path)); }

long ReadFully(int fd, void* buffer, size_t size) { return platform::ReadFully(fd, buffer, size); }

FileReadResult ReadFileWithLimit(const std::string& path, size_t limit, FileContent content, std::string& bytes) {
  bool opened = false;
  const int error = platform::ReadRegularFile(path, limit, bytes, content, &opened);
  if (error == 0) return {};
  if (platform::IsMissingFile(error)) return {FileReadResult::kMissing, {}};
  const bool readFailed = opened && error != EFBIG && error != EILSEQ;
  return {readFailed ? FileReadResult::kReadFailed : FileReadResult::kNotRead,
          platform::FileErrorText(path, error, limit)};
}

void SetFileWriteLog(FileWriteLog log) {
  std::lock_guard<std::mutex> lock(writeLogLock);
  writeLog = std::move(log);
}

void LogFileWriteProblem(const std::string& line) {
  FileWriteLog log;
  {
    std::lock_guard<std::mutex> lock(writeLogLock);
    log = writeLog;
  }
  if (log) log(line);
}

namespace {

// Puts the temporary in place: over path, or only where path is free.
int PutInPlace(const std::string& tempPath, const std::string& path, bool replace) {
  if (replace) return rename(tempPath.c_str(), path.c_str()) == 0 ? 0 : errno;
  if (renameat2(AT_FDCWD, tempPath.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
  // A file system without that flag: a hard link fails as well when path exists.
  if (link(tempPath.c_str(), path.c_str()) == 0) {
    unlink(tempPath.c_str());
    return 0;
  }
  return errno;
}

// As many links in a row as the kernel follows.
constexpr int kMaxLinks = 40;

// The text of a symbolic link; false and errno when it cannot be read.
bool ReadLink(const std::string& path, size_t sizeHint, std::string& text) {
  text.assign(sizeHint > 0 ? sizeHint + 1 : PATH_MAX, '\0');
  for (;;) {
    const ssize_t n = readlink(path.c_str(), text.data(), text.size());
    if (n < 0) return false;
    if (static_cast<size_t>(n) < text.size()) {
      text.resize(static_cast<size_t>(n));
      return true;
    }
    text.resize(text.size() * 2);  // the link grew since lstat
  }
}

// The file a save of path replaces: path, or where its chain of symbolic
// links ends, a relative link taken from the folder of the link itself. The
// end need not exist. False and errno (ELOOP for a chain too long).
bool FinalTarget(const std::string& path, std::string& target) {
  target = path;
  for (int links = 0; links <= kMaxLinks; ++links) {
    struct stat st {};
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (links == kMaxLinks) break;
    std::string text;
    if (!ReadLink(target, static_cast<size_t>(st.st_size), text)) return false;
    if (text.empty()) {
      errno = ENOENT;
      return false;
    }
    target = text.front() == '/' ? text : JoinPath(FolderOf(target), text);
  }
  errno = ELOOP;
  return false;
}

// The replaced file's owner and group where the user may give them (the
// group of one of the user's groups; root gives both), then its permission
// bits, which a change of owner may clear. Set-id bits are never carried.
void TakeOwnerAndMode(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
    // Not the user's group: the file gets the user's, as a new file does.
  }
  if (fchmod(fd, old.st_mode & 0777) != 0) {
    // The bits of a new file stay.
  }
}

FileWriteResult WriteInPlace(const std::string& path, std::string_view bytes, FileAccess access, bool replace) {
  const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
  // A replacement goes through links to the file they name and leaves them;
  // a new file never takes a name that a link has.
  std::string target = path;
  if (replace && !FinalTarget(path, target)) return {FileWriteResult::kNotCreated, errno};
  struct stat old {};
  const bool replacing = replace && stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  const std::string folder = FolderOf(target);
  RemoveDeadTemporaries(folder);
  std::string tempPath;
  UniqueFd fd = CreateTemporaryBeside(target, mode, tempPath);
  if (!fd) return {FileWriteResult::kNotCreated, errno};
  if (replacing) TakeOwnerAndMode(fd.Get(), old);

  int error = 0;
  if (!WriteAll(fd.Get(), bytes) || fsync(fd.Get()) != 0) error = errno;
  if (fd.Close() != 0 && error == 0) error = errno;
  if (error == 0) error = PutInPlace(tempPath, target, replace);
  if (error != 0) {
    unlink(tempPath.c_str());
    return {!replace && error == EEXIST ? FileWriteResult::kExists : FileWriteResult::kNotWritten, error};
  }
  SyncFolder(folder);
  return {};
}

// A name taken already is no failure: the caller chooses another.
FileWriteResult Logged(const std::string& path, FileWriteResult result) {
  if (result.stage == FileWriteResult::kNotCreated || result.stage == FileWriteResult::kNotWritten)
    LogFileWriteProblem(path + ": not written: " + std::strerror(result.error));
  return result;
}

}  // namespace

FileWriteResult WriteFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
  return Logged(path, WriteInPlace(path, bytes, access, true));
}

FileWriteResult WriteNewFileAtomically(const std::string& path, std::string_view bytes, FileAccess access) {
  return Logged(path, WriteInPlace(path, bytes, access, false));
}

}  // namespace qv
