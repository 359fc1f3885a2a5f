// Reading files whose kind the program does not choose (named by a setting
// or found in the program folder): only regular files are read, and opening
// never blocks, so a FIFO or a device under such a name cannot hang the caller.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// A descriptor of a regular file open for reading (reads block as usual), or
// -1 and errno: EISDIR for a folder, EINVAL for a FIFO, device or socket.
int OpenRegularFile(const std::string& path);

// Reads until `size` bytes or the end of the file; -1 on a read error.
long ReadFully(int fd, void* buffer, size_t size);

// At most `limit` bytes of a regular file into bytes; 0, or the errno of the
// step that failed (bytes then empty).
int ReadRegularFile(const std::string& path, size_t limit, std::string& bytes);

// Why the file could not be read, for the log: "not a regular file (a FIFO)",
// "a folder", or the system's text of the error.
std::string FileErrorText(const std::string& path, int error);

}  // namespace platform
