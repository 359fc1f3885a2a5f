// Reading the report files back: little-endian fields, dates in days since
// 30 December 1899, and the records of an .lx file.
#pragma once
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/point.h"

namespace qv::test {

inline uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  return v;
}

inline double LeDouble(const std::string& b, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + static_cast<size_t>(i)]);
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

// Days since 30 December 1899, the time of day as the fraction.
inline double OleDate(const QVDRV_DateTime_t& t, int addMinutes) {
  using namespace std::chrono;
  const sys_days day{year{t.Year} / month{t.Month} / std::chrono::day{t.Day}};
  const sys_days epoch{year{1899} / December / std::chrono::day{30}};
  const int64_t seconds = t.Hour * 3600 + t.Minute * 60 + t.Second + addMinutes * 60;
  return static_cast<double>((day - epoch).count()) + static_cast<double>(seconds) / 86400.0;
}

// Today in days since 30 December 1899.
inline double OleDaysNow() {
  using namespace std::chrono;
  const sys_days epoch{year{1899} / December / std::chrono::day{30}};
  return static_cast<double>((floor<days>(system_clock::now()) - epoch).count());
}

// The records of an .lx file, header by header (80 bytes, the text's size
// at 76, then the text), as long as a header fits.
struct LxRecords {
  std::vector<uint32_t> ids;    // at 0
  std::vector<uint32_t> flags;  // at 32
  size_t end = 0;               // where the last record ends
};

inline LxRecords WalkLxRecords(const std::string& bytes) {
  LxRecords records;
  while (records.end + 80 <= bytes.size()) {
    records.ids.push_back(Le32(bytes, records.end));
    records.flags.push_back(Le32(bytes, records.end + 32));
    records.end += 80 + Le32(bytes, records.end + 76);
  }
  return records;
}

}  // namespace qv::test
