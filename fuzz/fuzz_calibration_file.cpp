// "Calibrate.ini" as the calibration dialog reads it, from any bytes. What
// it read, written back and read again, holds the same tables and points
// (litres to the one decimal written), and writing that again gives the
// same file. Inputs only, no large files: a header line of 14 bytes is a
// table of 12 KB in memory, so a large file tries the memory, not the text.
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz_files.h"
#include "platform/message_box.h"
#include "tools/calibration_file.h"

// No window here: a message box is answered at once.
namespace platform {
int MessageBox(std::string_view, UINT, std::string_view, HWND) { return IDOK; }
}  // namespace platform

namespace {

std::string ReadBack(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool SamePoints(const qv::CTraceFile& read, const qv::CTraceFile& again) {
  if (read.Count() != again.Count()) return false;
  for (int t = 0; t < read.Count(); ++t) {
    const qv::CTraceData& a = read.Table(t);
    const qv::CTraceData& b = again.Table(t);
    if (a.objectId != b.objectId || a.channel != b.channel || a.isSet != b.isSet) return false;
    for (int slot = 0; slot < qv::CTraceData::kSlots; ++slot) {
      if (!a.isSet[slot]) continue;
      const double was = a.litres[slot];
      if (!std::isfinite(b.litres[slot]) || std::fabs(was - b.litres[slot]) > 0.05 + std::fabs(was) * 1e-15)
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qv::fuzz::PutFile(qv::kCalibrationFileName, data, size);
  qv::CTraceFile read(path);
  // Whether a file not read may be written is the dialog's to say.
  if (!read.Load()) return 0;
  if (!read.Save()) __builtin_trap();
  const std::string written = ReadBack(path);
  qv::CTraceFile again(path);
  if (!again.Load() || !SamePoints(read, again)) __builtin_trap();
  if (!again.Save() || ReadBack(path) != written) __builtin_trap();
  return 0;
}
