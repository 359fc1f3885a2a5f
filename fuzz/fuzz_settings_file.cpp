// "Quorvel.ini" as the program reads it at start, from any bytes: what it
// read, written back and read again, gives the same settings; a file it could
// not read is left as it was. The reader's size limit is the unit tests'.
#include <cstdint>
#include <cstring>
#include <string>

#include "common/app_settings.h"
#include "fuzz_files.h"
#include "platform/message_box.h"

// No window here: a message box is answered at once.
namespace platform {
int MessageBox(std::string_view, UINT, std::string_view, HWND) { return IDOK; }
}  // namespace platform

namespace {

bool Same(const qv::CAppSettings& a, const qv::CAppSettings& b) {
  return a.LastPhone == b.LastPhone && a.StopGPRSmode == b.StopGPRSmode && a.TimeParam == b.TimeParam &&
         qv::FormatTimeOfDay(a.TimeBias) == qv::FormatTimeOfDay(b.TimeBias) && a.InboxFolder == b.InboxFolder &&
         a.LastProfile == b.LastProfile && a.COM == b.COM && a.BAUD == b.BAUD && a.UpdFilePath == b.UpdFilePath &&
         a.PresaleProfilePath == b.PresaleProfilePath && a.QvSetupInfo.ToString() == b.QvSetupInfo.ToString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = qv::fuzz::PutFile(qv::kSettingsFileName, data, size);
  qv::CAppSettings read(qv::fuzz::RunFolder());
  if (!read.ReadSettings()) {
    // Not read: the next write keeps its hands off the user's file.
    const struct stat before = qv::fuzz::StatOf(path);
    read.WriteSettings();
    if (!qv::fuzz::SameFile(before, qv::fuzz::StatOf(path))) __builtin_trap();
    return 0;
  }
  // The texts are written as C texts, so a zero byte read into one ends it
  // there (as the Windows program wrote them): no round trip for those.
  if (size && std::memchr(data, 0, size)) return 0;
  if (!read.WriteSettings()) __builtin_trap();
  qv::CAppSettings again(qv::fuzz::RunFolder());
  if (!again.ReadSettings() || !Same(read, again)) __builtin_trap();
  return 0;
}
