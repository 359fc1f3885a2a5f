#include "pages/provider_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/codepage.h"
#include "platform/regular_file.h"

namespace qv {

namespace {

constexpr char kProviderKey[] = "[PROVIDER=";
constexpr char kIpKey[] = "IP=";
constexpr char kPortKey[] = "PORT=";

// Leading decimal digits, 0 when none; held at INT_MAX instead of overflowing.
int PortValue(std::string_view text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

class ProviderReader {
 public:
  ProviderReader(std::vector<ProviderInfo>& list, ProviderFileReport& report) : list_(list), report_(report) {}

  // Lines that lie whole in the bytes, without an LF inside, are read in
  // place; only the others are gathered.
  void Feed(const char* bytes, size_t size) {
    const char* at = bytes;
    const char* const end = bytes + size;
    while (at < end) {
      const char* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
      if (!cr) {
        Gather(at, end);
        break;
      }
      sawCr_ = true;
      // CR LF leaves its LF at the start of the next line.
      while (at < cr && *at == '\n') {
        sawLf_ = true;
        ++at;
      }
      const std::string_view line(at, cr > at ? size_t(cr - at) : 0);
      if (line_.empty() && line.find('\n') == std::string_view::npos) {
        EndLine(line);
      } else {
        Gather(at, cr);
        EndLine(line_);
        line_.clear();
      }
      at = cr + 1;
    }
  }

  void Finish() {
    report_.unterminatedLastLine = !line_.empty();
    report_.lfOnly = sawLf_ && !sawCr_;
    if (count_ >= 1) ++report_.droppedIncomplete;
  }

 private:
  static bool StartsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

  // The bytes into the line being gathered, LF bytes dropped.
  void Gather(const char* from, const char* to) {
    for (; from < to; ++from) {
      if (*from == '\n')
        sawLf_ = true;
      else
        line_.push_back(*from);
    }
  }

  // The keys differ in their first byte: one test tells which a line may be.
  void EndLine(std::string_view line) {
    if (line.empty()) return;
    const std::string_view providerKey(kProviderKey);
    switch (line.front()) {
      case kProviderKey[0]:
        if (StartsWith(line, providerKey) && line.size() > providerKey.size() && line.back() == ']') {
          if (count_ >= 1) ++report_.droppedIncomplete;
          name_ = line.substr(providerKey.size(), line.size() - providerKey.size() - 1);
          count_ = 1;
        }
        break;
      case kIpKey[0]:
        if (count_ >= 1 && StartsWith(line, kIpKey)) {
          address_ = line.substr(sizeof(kIpKey) - 1);
          hasAddress_ = true;
          ++count_;
        }
        break;
      case kPortKey[0]:
        if (count_ >= 1 && StartsWith(line, kPortKey)) {
          port_ = PortValue(line.substr(sizeof(kPortKey) - 1));
          hasPort_ = true;
          ++count_;
        }
        break;
      default: return;
    }
    if (count_ == 3) Complete();
  }

  // An entry takes the default provider's value for a key it did not get
  // (the third key may be the first one again); the next starts afresh.
  void Complete() {
    ProviderInfo& entry = list_.emplace_back();
    entry.name.assign(name_);
    if (hasAddress_)
      entry.address.assign(address_);
    else
      entry.address = kDefaultProviderServer.address;
    entry.port = hasPort_ ? port_ : kDefaultProviderPort;
    if (entry.address.size() >= kProviderAddressLimit) report_.longAddressNames.push_back(entry.name);
    ++report_.entries;
    count_ = 0;
    hasAddress_ = hasPort_ = false;
  }

  std::vector<ProviderInfo>& list_;
  ProviderFileReport& report_;
  std::string name_;
  std::string address_;
  int port_ = 0;
  bool hasAddress_ = false;
  bool hasPort_ = false;
  int count_ = 0;
  std::string line_;
  bool sawCr_ = false;
  bool sawLf_ = false;
};

}  // namespace

ProviderInfo DefaultProviderInfo() {
  return ProviderInfo{kDefaultProviderServer.host, kDefaultProviderServer.address, kDefaultProviderPort};
}

bool ParseProviderFile(const std::string& path, std::vector<ProviderInfo>& list, ProviderFileReport* report) {
  ProviderFileReport local;
  ProviderFileReport& out = report ? *report : local;
  out = ProviderFileReport{};
  list.clear();
  std::string bytes;
  const int error = platform::ReadRegularFile(path, kProviderFileLimit, bytes, platform::FileContent::kText);
  if (error != 0 && bytes.empty()) {
    out.status = platform::IsMissingFile(error) ? ProviderFileReport::Status::kMissing
                                                : ProviderFileReport::Status::kUnreadable;
    out.reason = platform::FileErrorText(path, error, kProviderFileLimit);
    return false;
  }
  // Room for every entry the file can hold (pages not written stay unused).
  constexpr size_t kSmallestEntry = sizeof("[PROVIDER=]\rIP=\rPORT=\r") - 1 + 1;  // with a name
  list.reserve(bytes.size() / kSmallestEntry);
  ProviderReader reader(list, out);
  reader.Feed(bytes.data(), bytes.size());
  if (error != 0) {
    out.status = ProviderFileReport::Status::kReadError;
    out.reason = platform::FileErrorText(path, error);
    return false;
  }
  reader.Finish();
  return true;
}

ProviderFileReport SetProviderFile(const std::string& path, std::vector<ProviderInfo>& list) {
  ProviderFileReport report;
  if (!ParseProviderFile(path, list, &report) || list.empty()) {
    list.push_back(DefaultProviderInfo());
    report.defaultAppended = true;
  }
  return report;
}

std::string ProviderFileLogLine(const std::string& path, const ProviderFileReport& r) {
  using Status = ProviderFileReport::Status;
  std::string line = path + ": provider list";
  switch (r.status) {
    case Status::kMissing: line += " not found"; break;
    case Status::kUnreadable: line += " not read: " + r.reason; break;
    case Status::kReadError:
      line += ": read error after " + std::to_string(r.entries) + " providers: " + r.reason;
      break;
    case Status::kRead:
      line += ": " + std::to_string(r.entries) + " providers read";
      if (r.entries == 0) line += ", none complete";
      break;
  }
  if (r.droppedIncomplete > 0) line += "; " + std::to_string(r.droppedIncomplete) + " incomplete dropped";
  if (r.lfOnly) {
    line += "; LF line ends only, lines must end with CR LF";
  } else if (r.unterminatedLastLine) {
    line += "; last line without CR ignored";
  }
  if (!r.longAddressNames.empty()) {
    line += "; address too long for the controller (" + std::to_string(kProviderAddressLimit) + " characters or more):";
    for (size_t i = 0; i < r.longAddressNames.size(); ++i) {
      line += (i ? ", \"" : " \"") + platform::Cp1251ToUtf8(r.longAddressNames[i]) + "\"";
    }
  }
  if (r.defaultAppended) line += "; the default provider is used";
  return line;
}

}  // namespace qv
