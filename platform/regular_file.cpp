/*
 * Reads regular files and turns other kinds away. OpenRegularFile checks the kind by name and
 * again on the descriptor; ReadRegularFilePieces reads from that descriptor in chunks and passes
 * them to a FilePieces, and ReadRegularFile is the same with a receiver that appends to a string.
 * Failures travel as errno values, among them EFBIG and EILSEQ for the size and zero-byte checks,
 * and FileErrorText puts them into words.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// EISDIR for a folder, EINVAL for any other kind that is not a regular file.
int KindError(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return 0;
  return S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
}

}  // namespace

int OpenRegularFile(const std::string& path) {
  // Devices are not even opened: opening one can change its line state.
  struct stat named {};
  // A failing stat is not reported here: open then fails as well and sets errno, or succeeds and
  // fstat decides.
  if (stat(path.c_str(), &named) == 0 && KindError(named) != 0) {
    errno = KindError(named);
    return -1;
  }
  // O_NONBLOCK: a FIFO put there meanwhile would wait for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  // The name may stand for another file since the stat above, so the kind is checked again on what
  // was really opened.
  if (fstat(fd, &st) != 0) {
    error = errno;
  } else {
    error = KindError(st);
  }
  if (error != 0) {
    close(fd);
    // Set after close, which may change errno itself.
    errno = error;
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags >= 0) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

long ReadFully(int fd, void* buffer, size_t size) {
  size_t done = 0;
  // read may give fewer bytes than asked, so it is repeated, also after a signal. A result below
  // size therefore means the end of the file.
  while (done < size) {
    const ssize_t n = read(fd, static_cast<char*>(buffer) + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  return static_cast<long>(done);
}

int ReadRegularFilePieces(const std::string& path, size_t limit, FilePieces& pieces, FileContent content,
                          bool* opened) {
  const int fd = OpenRegularFile(path);
  if (opened) *opened = fd >= 0;
  if (fd < 0) return errno;
  struct stat st {};
  int error = fstat(fd, &st) != 0 ? errno : 0;
  // The size told is not trusted beyond the first limit + 1 bytes read.
  if (error == 0 && static_cast<unsigned long long>(st.st_size) > limit) error = EFBIG;
  if (error == 0) pieces.Sized(static_cast<size_t>(st.st_size));
  char chunk[64 * 1024];
  size_t total = 0;
  while (error == 0) {
    // One byte beyond the limit is asked for, to tell a file that just fits from a larger one.
    // With limit 100, want is 101: a file of 100 bytes gives 100, which is within the limit and,
    // being short, ends the loop; a 101st byte gives EFBIG.
    const size_t want = std::min(sizeof chunk, limit + 1 - total);
    const long n = ReadFully(fd, chunk, want);
    if (n < 0) {
      error = errno;  // what was read before stays
      break;
    }
    total += static_cast<size_t>(n);
    if (total > limit) {
      error = EFBIG;
    } else if (content == FileContent::kText && std::memchr(chunk, '\0', static_cast<size_t>(n))) {
      error = EILSEQ;
    } else {
      // The piece can be empty: with a larger limit, a file of exactly 65536 bytes fills the first
      // chunk, and a second round reads 0 bytes before the loop ends.
      pieces.Take(std::string_view(chunk, static_cast<size_t>(n)));
    }
    if (static_cast<size_t>(n) < want) break;
  }
  close(fd);
  return error;
}

int ReadRegularFile(const std::string& path, size_t limit, std::string& bytes, FileContent content, bool* opened) {
  struct Gathered : FilePieces {
    explicit Gathered(std::string& to) : bytes(to) {}
    void Sized(size_t size) override { bytes.reserve(size + 1); }
    void Take(std::string_view piece) override { bytes.append(piece); }
    std::string& bytes;
  } gathered(bytes);
  bytes.clear();
  const int error = ReadRegularFilePieces(path, limit, gathered, content, opened);
  if (error == EFBIG || error == EILSEQ) bytes.clear();
  return error;
}

bool IsMissingFile(int error) { return error == ENOENT || error == ENOTDIR; }

std::string FileErrorText(const std::string& path, int error, size_t limit) {
  if (error == EFBIG) return "larger than " + std::to_string(limit) + " bytes";
  if (error == EILSEQ) return "binary data, not text";
  struct stat st {};
  // EINVAL covers several kinds, so the path is looked at again to name the one. If that fails, or
  // the path now names a regular file, the system's text is used.
  if ((error == EINVAL || error == EISDIR) && stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(st.st_mode)) return "not a regular file (a FIFO)";
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "not a regular file (a device)";
    if (S_ISSOCK(st.st_mode)) return "not a regular file (a socket)";
  }
  return std::strerror(error);
}

}  // namespace platform
