// "provider.ini" as the server pages read it, from any bytes: the file gives
// the providers that reading it byte by byte gives (CR ends a line, LF
// dropped, the third key completes an entry); the list of a page is never
// empty and the log line is UTF-8. The reader's size limit is the unit
// tests'.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_files.h"
#include "pages/provider_file.h"

namespace {

// The checks are not what is fuzzed: no coverage of their own.
#define QV_UNTRACED __attribute__((no_sanitize("coverage")))

QV_UNTRACED std::vector<qv::ProviderInfo> ByteByByte(const std::string& bytes) {
  std::vector<qv::ProviderInfo> list;
  qv::ProviderInfo working = qv::DefaultProviderInfo();
  int count = 0;
  std::string line;
  for (char c : bytes) {
    if (c == '\n') continue;
    if (c != '\r') {
      line += c;
      continue;
    }
    if (line.rfind("[PROVIDER=", 0) == 0 && line.size() > 10 && line.back() == ']') {
      working.name = line.substr(10, line.size() - 11);
      count = 1;
    }
    if (count >= 1 && line.rfind("IP=", 0) == 0) {
      working.address = line.substr(3);
      ++count;
    }
    if (count >= 1 && line.rfind("PORT=", 0) == 0) {
      long long port = 0;
      for (size_t i = 5; i < line.size() && line[i] >= '0' && line[i] <= '9' && port <= INT32_MAX; ++i)
        port = port * 10 + (line[i] - '0');
      working.port = int(std::min<long long>(port, INT32_MAX));
      ++count;
    }
    if (count == 3) {
      list.push_back(working);
      working = qv::DefaultProviderInfo();
      count = 0;
    }
    line.clear();
  }
  return list;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qv::fuzz::PutFile(qv::kProviderFileName, data, size);
  std::vector<qv::ProviderInfo> list;
  const qv::ProviderFileReport report = qv::SetProviderFile(path, list);
  if (list.empty()) __builtin_trap();
  const std::string line = qv::ProviderFileLogLine(path, report);
  const QByteArray utf8 = QByteArray::fromStdString(line);
  if (line.find(path) == std::string::npos || QString::fromUtf8(utf8).toUtf8() != utf8) __builtin_trap();
  if (size > qv::kProviderFileLimit) return 0;

  // Within the limit only binary data (a zero byte) may be refused.
  std::vector<qv::ProviderInfo> parsed;
  if (!qv::ParseProviderFile(path, parsed)) {
    if (!size || !std::memchr(data, 0, size)) __builtin_trap();
    return 0;
  }
  const std::vector<qv::ProviderInfo> expected = ByteByByte(std::string(reinterpret_cast<const char*>(data), size));
  if (parsed.size() != expected.size()) __builtin_trap();
  for (size_t i = 0; i < parsed.size(); ++i) {
    if (parsed[i].name != expected[i].name || parsed[i].address != expected[i].address ||
        parsed[i].port != expected[i].port)
      __builtin_trap();
  }
  return 0;
}
