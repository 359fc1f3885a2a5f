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

bool StartsWith(const std::string& line, const char* key) {
  return line.compare(0, std::strlen(key), key) == 0;
}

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
  ProviderReader(std::vector<ProviderInfo>& list, ProviderFileReport& report)
      : list_(list), report_(report), working_(DefaultProviderInfo()) {}

  void Feed(const char* bytes, size_t size) {
    const char* at = bytes;
    const char* const end = bytes + size;
    while (at < end) {
      const char* stop = at;
      while (stop < end && *stop != '\r' && *stop != '\n') ++stop;
      line_.append(at, stop);
      if (stop == end) break;
      if (*stop == '\r') {
        sawCr_ = true;
        EndLine();
      } else {
        sawLf_ = true;  // dropped
      }
      at = stop + 1;
    }
  }

  void Finish() {
    report_.unterminatedLastLine = !line_.empty();
    report_.lfOnly = sawLf_ && !sawCr_;
    if (count_ >= 1) ++report_.droppedIncomplete;
  }

 private:
  void EndLine() {
    const size_t keyLength = sizeof(kProviderKey) - 1;
    if (StartsWith(line_, kProviderKey) && line_.size() > keyLength && line_.back() == ']') {
      if (count_ >= 1) ++report_.droppedIncomplete;
      working_.name.assign(line_, keyLength, line_.size() - keyLength - 1);
      count_ = 1;
    }
    if (count_ >= 1 && StartsWith(line_, kIpKey)) {
      working_.address.assign(line_, sizeof(kIpKey) - 1);
      ++count_;
    }
    if (count_ >= 1 && StartsWith(line_, kPortKey)) {
      working_.port = PortValue(std::string_view(line_).substr(sizeof(kPortKey) - 1));
      ++count_;
    }
    if (count_ == 3) {
      if (working_.address.size() >= kProviderAddressLimit) report_.longAddressNames.push_back(working_.name);
      list_.push_back(std::move(working_));
      ++report_.entries;
      working_ = DefaultProviderInfo();
      count_ = 0;
    }
    line_.clear();
  }

  std::vector<ProviderInfo>& list_;
  ProviderFileReport& report_;
  ProviderInfo working_;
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
    case Status::kMissing:
      line += " not found";
      break;
    case Status::kUnreadable:
      line += " not read: " + r.reason;
      break;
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
    line += "; address too long for the controller (" + std::to_string(kProviderAddressLimit) +
            " characters or more):";
    for (size_t i = 0; i < r.longAddressNames.size(); ++i) {
      line += (i ? ", \"" : " \"") + platform::Cp1251ToUtf8(r.longAddressNames[i]) + "\"";
    }
  }
  if (r.defaultAppended) line += "; the default provider is used";
  return line;
}

}  // namespace qv
