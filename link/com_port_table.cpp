/*
 * Resolves a COM number to a device path by asking three sources in turn: the environment, the
 * ports file and a fixed table; the first that has a path for the number wins. The range is
 * checked before any source is asked. Nothing is cached: the ports file is read and parsed again
 * at each lookup the environment did not settle, so an edited file takes effect at the next call.
 */
#include "link/com_port_table.h"

#include <cerrno>
#include <cstdlib>

#include "platform/folders.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

constexpr uint32_t kAcmCount = 8;
constexpr uint32_t kUsbCount = 8;
constexpr size_t kPortsFileLimit = 64 * 1024;

bool IsComNumber(uint32_t number) { return number >= kComPortFirst && number <= kComPortLast; }

std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// "COM12" -> 12; 0 when the text is not COM followed by 1..32.
uint32_t ComNumberOf(std::string_view key) {
  // Three letters and one or two digits; this check also keeps the fixed indexes below inside the
  // text.
  if (key.size() < 4 || key.size() > 5) return 0;
  for (int i = 0; i < 3; ++i) {
    // Clearing bit 0x20 folds an ASCII lower-case letter to upper case: 'c' (0x63) becomes 0x43,
    // 'C'.
    if ((key[i] & ~0x20) != "COM"[i]) return 0;
  }
  uint32_t number = 0;
  for (char c : key.substr(3)) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<uint32_t>(c - '0');
  }
  // "COM05" gives 5, while "COM0" and "COM33" have the right form but end as 0 here.
  return IsComNumber(number) ? number : 0;
}

// The file's text; empty when it is missing or cannot be read, and then the
// reason in problem unless the file is simply not there.
std::string ReadPortsFile(const std::string& path, std::string* problem) {
  std::string text;
  const int error = platform::ReadRegularFile(path, kPortsFileLimit, text, platform::FileContent::kText);
  if (error != 0 && !platform::IsMissingFile(error) && problem)
    *problem = path + ": not read: " + platform::FileErrorText(path, error, kPortsFileLimit);
  if (error != 0) text.clear();
  return text;
}

}  // namespace

std::string DefaultComDevicePath(uint32_t number) {
  if (!IsComNumber(number)) return {};
  // COM9 has index 8, just past the 8 ACM names, so 8 - 8 = 0 gives /dev/ttyUSB0; COM17 has index
  // 16 and gives /dev/ttyS0.
  const uint32_t index = number - 1;
  if (index < kAcmCount) return "/dev/ttyACM" + std::to_string(index);
  if (index < kAcmCount + kUsbCount) return "/dev/ttyUSB" + std::to_string(index - kAcmCount);
  return "/dev/ttyS" + std::to_string(index - kAcmCount - kUsbCount);
}

std::map<uint32_t, std::string> ParsePortsFile(std::string_view text) {
  std::map<uint32_t, std::string> paths;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    // A last line without a newline has end == npos, and substr then takes all the rest.
    std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.front() == ';' || line.front() == '#' || line.front() == '[') continue;
    // The first '=' splits the line, so a path may itself contain one.
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const uint32_t number = ComNumberOf(Trim(line.substr(0, eq)));
    const std::string_view path = Trim(line.substr(eq + 1));
    if (number && !path.empty()) paths[number] = std::string(path);
  }
  return paths;
}

std::string ComDevicePath(uint32_t number, const std::string& programFolder, std::string* problem) {
  if (!IsComNumber(number)) return {};
  const std::string variable = "QV_COM" + std::to_string(number);
  // A variable that is set but empty counts as not set.
  if (const char* path = std::getenv(variable.c_str()); path && *path) return path;
  const auto overrides = ParsePortsFile(ReadPortsFile(programFolder + "/" + kPortsFileName, problem));
  if (auto it = overrides.find(number); it != overrides.end()) return it->second;
  return DefaultComDevicePath(number);
}

std::string ComDevicePath(uint32_t number, std::string* problem) {
  return ComDevicePath(number, platform::GetProgramFolder(), problem);
}

}  // namespace qv
