// The provider list of the server pages, read from "provider.ini" in the
// program folder: byte by byte, a CR ends a line, LF bytes are dropped, a last
// line without CR is ignored; "[PROVIDER=name]" starts an entry, "IP=" and
// "PORT=" lines fill it, and the third key completes it. Names are kept as the
// file's Windows-1251 bytes; addresses are compared as bytes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace qv {

inline constexpr char kProviderFileName[] = "provider.ini";

struct ProviderInfo {
  std::string name;     // Windows-1251
  std::string address;  // dotted IPv4 or a host name
  int port = 0;
};

// The built-in entry's server, one setting: its host name is the name and its
// dotted address the address.
struct DefaultProviderServer {
  const char* host;
  const char* address;
};
inline constexpr DefaultProviderServer kDefaultProviderServer{"tracking.example.net", "192.0.2.10"};
inline constexpr int kDefaultProviderPort = 20200;
ProviderInfo DefaultProviderInfo();

// A larger file is not read.
inline constexpr size_t kProviderFileLimit = 1u << 20;
// Addresses of this length or more do not fit the controller's server field.
inline constexpr size_t kProviderAddressLimit = 20;

// What one reading found, for the application log.
struct ProviderFileReport {
  enum class Status { kRead, kMissing, kUnreadable, kReadError };
  Status status = Status::kRead;
  std::string reason;                 // kUnreadable (also too large or binary), kReadError: why
  size_t entries = 0;                 // complete entries taken from the file
  size_t droppedIncomplete = 0;       // providers renamed or left without all three keys
  bool unterminatedLastLine = false;  // text after the last CR, ignored
  bool lfOnly = false;                // LF bytes but no CR: no line at all
  bool defaultAppended = false;
  std::vector<std::string> longAddressNames;  // Windows-1251 names
};

// Empties list and reads the file into it. False when the file cannot be
// opened or a read fails (the entries read before the failure stay).
bool ParseProviderFile(const std::string& path, std::vector<ProviderInfo>& list, ProviderFileReport* report = nullptr);

// ParseProviderFile; the default entry is appended when it failed or found no
// entry, so the list holds at least one entry.
ProviderFileReport SetProviderFile(const std::string& path, std::vector<ProviderInfo>& list);

// One line for the application log (UTF-8).
std::string ProviderFileLogLine(const std::string& path, const ProviderFileReport& report);

}  // namespace qv
