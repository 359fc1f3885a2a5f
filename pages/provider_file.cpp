#include "pages/provider_file.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <climits>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) break;
    value = value * 10 + digit;
    if (value > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(value);
}

// Room for every entry a file of that size can hold (pages not written stay
// unused).
constexpr size_t kSmallestEntry = sizeof("[PROVIDER=]\rIP=\rPORT=\r") - 1 + 1;  // with a name

// The first CR in [at, end), or end; lf is set when an LF comes before it.
const char* NextCr(const char* at, const char* end, bool& lf) {
#if defined(__SSE2__)
  // Sixteen bytes at a time.
  const __m128i crs = _mm_set1_epi8('\r');
  const __m128i lfs = _mm_set1_epi8('\n');
  for (; end - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const auto crBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, crs)));
    const auto lfBits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lfs)));
    if (crBits) {
      const int i = std::countr_zero(crBits);
      lf = lf || (lfBits & ((1u << i) - 1)) != 0;
      return at + i;
    }
    lf = lf || lfBits != 0;
  }
  for (; at < end; ++at) {
    if (*at == '\r') return at;
    lf = lf || *at == '\n';
  }
  return end;
#else
  const char* cr = static_cast<const char*>(std::memchr(at, '\r', size_t(end - at)));
  if (!cr) cr = end;
  lf = lf || std::memchr(at, '\n', size_t(cr - at)) != nullptr;
  return cr;
#endif
}

class ProviderReader : public platform::FilePieces {
 public:
  ProviderReader(std::vector<ProviderInfo>& list, ProviderFileReport& report) : list_(list), report_(report) {}

  void Sized(size_t size) override { list_.reserve(size / kSmallestEntry); }
  void Take(std::string_view piece) override {
    taken_ += piece.size();
    Feed(piece.data(), piece.size());
  }
  size_t Taken() const { return taken_; }

  // Lines that lie whole in the bytes, without an LF inside, are read in
  // place; only the others are gathered.
  void Feed(const char* bytes, size_t size) {
    const char* at = bytes;
    const char* const end = bytes + size;
    while (at < end) {
      // CR LF leaves its LF at the start of the next line.
      while (at < end && *at == '\n') {
        sawLf_ = true;
        ++at;
      }
      bool lf = false;
      const char* cr = NextCr(at, end, lf);
      if (cr == end) {
        Gather(at, end);
        break;
      }
      sawCr_ = true;
      if (line_.empty() && !lf) {
        EndLine(std::string_view(at, size_t(cr - at)));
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
    DropPending();
  }

  // The entry being read is the list's last until it is complete.
  void DropPending() {
    if (count_ >= 1) list_.pop_back();
    count_ = 0;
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
  [[gnu::always_inline]] inline void EndLine(std::string_view line) {
    if (line.empty()) return;
    const std::string_view providerKey(kProviderKey);
    switch (line.front()) {
      case kProviderKey[0]:
        if (StartsWith(line, providerKey) && line.size() > providerKey.size() && line.back() == ']') {
          if (count_ >= 1)
            ++report_.droppedIncomplete;  // its entry is taken for the new one
          else
            list_.emplace_back();
          list_.back().name.assign(line.substr(providerKey.size(), line.size() - providerKey.size() - 1));
          count_ = 1;
        }
        break;
      case kIpKey[0]:
        if (count_ >= 1 && StartsWith(line, kIpKey)) {
          list_.back().address.assign(line.substr(sizeof(kIpKey) - 1));
          hasAddress_ = true;
          ++count_;
        }
        break;
      case kPortKey[0]:
        if (count_ >= 1 && StartsWith(line, kPortKey)) {
          list_.back().port = PortValue(line.substr(sizeof(kPortKey) - 1));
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
    ProviderInfo& entry = list_.back();
    if (!hasAddress_) entry.address = kDefaultProviderServer.address;
    if (!hasPort_) entry.port = kDefaultProviderPort;
    if (entry.address.size() >= kProviderAddressLimit) report_.longAddressNames.push_back(entry.name);
    ++report_.entries;
    count_ = 0;
    hasAddress_ = hasPort_ = false;
  }

  std::vector<ProviderInfo>& list_;
  ProviderFileReport& report_;
  bool hasAddress_ = false;
  bool hasPort_ = false;
  int count_ = 0;
  std::string line_;
  size_t taken_ = 0;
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
  // Read as it comes: no copy of the whole file is held.
  ProviderReader reader(list, out);
  const int error = platform::ReadRegularFilePieces(path, kProviderFileLimit, reader, platform::FileContent::kText);
  if (error != 0 && (reader.Taken() == 0 || error == EFBIG || error == EILSEQ)) {
    out = ProviderFileReport{};
    list.clear();
    out.status = platform::IsMissingFile(error) ? ProviderFileReport::Status::kMissing
                                                : ProviderFileReport::Status::kUnreadable;
    out.reason = platform::FileErrorText(path, error, kProviderFileLimit);
    return false;
  }
  if (error != 0) {
    reader.DropPending();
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
