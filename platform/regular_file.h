// Reading files whose kind the program does not choose (named by a setting
// or found in the program folder): only regular files are read, and opening
// never blocks, so a FIFO or a device under such a name cannot hang the caller.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// A descriptor of a regular file open for reading (reads block as usual), or
// -1 and errno: EISDIR for a folder, EINVAL for a FIFO, device or socket.
int OpenRegularFile(const std::string& path);

// Reads until `size` bytes or the end of the file; -1 on a read error.
long ReadFully(int fd, void* buffer, size_t size);

enum class FileContent { kBytes, kText };

// The whole of a regular file of at most `limit` bytes into bytes; at most
// limit + 1 bytes are ever read. 0, or why not: the errno of the step that
// failed (after a read error bytes holds what was read before it), EFBIG for
// a larger file, EILSEQ for kText when the file holds a zero byte (binary
// data, not text); bytes is then empty. `opened`, when given, tells whether
// the file was opened (so a failure came from reading it).
int ReadRegularFile(const std::string& path, size_t limit, std::string& bytes,
                    FileContent content = FileContent::kBytes, bool* opened = nullptr);

// Takes a file's bytes as they are read.
class FilePieces {
 public:
  virtual ~FilePieces() = default;
  // The size the file tells, before the first piece.
  virtual void Sized(size_t) {}
  virtual void Take(std::string_view piece) = 0;
};

// ReadRegularFile, the bytes given to `pieces` as they are read (at most
// 64 KiB at a time) rather than gathered. On EFBIG and EILSEQ pieces may have
// been given before: the caller drops them.
int ReadRegularFilePieces(const std::string& path, size_t limit, FilePieces& pieces,
                          FileContent content = FileContent::kBytes, bool* opened = nullptr);

// No file of that name (or no folder on the way): the usual case, no error.
bool IsMissingFile(int error);

// Why the file could not be read, for the log: "not a regular file (a FIFO)",
// "a folder, not a file", "larger than <limit> bytes", "binary data, not
// text", or the system's text of the error.
std::string FileErrorText(const std::string& path, int error, size_t limit = 0);

}  // namespace platform
