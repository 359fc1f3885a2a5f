#include "common/app_settings.h"

#include <cerrno>
#include <cstring>
#include <functional>
#include <string_view>

#include "common/file_io.h"
#include "common/format_std_string.h"
#include "common/program_folder.h"
#include "common/settings_text.h"
#include "platform/message_box.h"

namespace qv {

namespace {

constexpr const char* kReadErrorText = "Произошла ошибка при чтении файла конфигурации c жесткого диска.";
constexpr const char* kWriteErrorText =
    "Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.";

bool TakeValue(const std::string& line, const char* key, std::string& value) {
  const size_t n = std::strlen(key);
  if (line.compare(0, n, key) != 0) return false;
  value = line.substr(n);
  return true;
}

// Feeds every line that a CR ends to `onLine`; LF bytes are dropped and a
// last line without CR is never complete. False on a read error.
enum class ReadResult { kRead, kNotOpened, kReadFailed };
ReadResult ReadSettingsLines(const std::string& path, const std::function<void(const std::string&)>& onLine) {
  const UniqueFd fd = OpenRegularFileForReading(path);
  if (!fd) return ReadResult::kNotOpened;
  std::string line;
  char chunk[4096];
  for (;;) {
    const long n = ReadFully(fd.Get(), chunk, sizeof chunk);
    if (n < 0) return ReadResult::kReadFailed;
    for (long i = 0; i < n; ++i) {
      const char c = chunk[i];
      if (c == '\r') {
        onLine(line);
        line.clear();
      } else if (c != '\n') {
        line += c;
      }
    }
    if (n < static_cast<long>(sizeof chunk)) return ReadResult::kRead;
  }
}

}  // namespace

CAppSettings::CAppSettings() : CAppSettings(GetProgramFolder()) {}

CAppSettings::CAppSettings(std::string folder)
    : folder_(std::move(folder)), profiles_(std::make_unique<CProfileList>(folder_)) {}

CAppSettings::~CAppSettings() = default;

std::string CAppSettings::SettingsFilePath() const { return JoinPath(folder_, kSettingsFileName); }

void CAppSettings::ParseSettingsLine(const std::string& rawLine) {
  const std::string line = SettingsTextFromFile(rawLine);
  std::string value;
  if (TakeValue(line, "COM=", value)) {
    COM = LeadingNumber(value);
  } else if (TakeValue(line, "BAUD=", value)) {
    BAUD = LeadingNumber(value);
  } else if (TakeValue(line, "UpdFilePath=", value)) {
    UpdFilePath = value;
  } else if (TakeValue(line, "LastPhone=", value)) {
    LastPhone = value;
  } else if (TakeValue(line, "StopGPRSmode=", value)) {
    StopGPRSmode = LeadingNumber(value) != 0;
  } else if (TakeValue(line, "TimeParam=", value)) {
    TimeParam = LeadingNumber(value);
  } else if (TakeValue(line, "TimeBias=", value)) {
    // A text that does not parse gives the default, not an invalid time.
    const TimeOfDay time = ParseTimeOfDay(value);
    TimeBias = time.valid ? time : TimeOfDay{};
  } else if (TakeValue(line, "InboxFolder=", value)) {
    InboxFolder = value;
  } else if (TakeValue(line, "LastProfile=", value)) {
    const int index = profiles_->FindByName(value);
    LastProfile = index < 0 ? 0 : index;
  } else if (TakeValue(line, "PresaleProfilePath=", value)) {
    PresaleProfilePath = value;
    presaleInFile_ = value;
  } else if (TakeValue(line, "QvSetupInfo=", value)) {
    QvSetupInfo = ::qv::QvSetupInfo(value);
  }
}

bool CAppSettings::ReadSettings() {
  TimeParam = 2;
  TimeBias = TimeOfDay{};
  switch (ReadSettingsLines(SettingsFilePath(), [this](const std::string& line) { ParseSettingsLine(line); })) {
    case ReadResult::kRead:
      return true;
    case ReadResult::kNotOpened:
      return false;
    case ReadResult::kReadFailed:
      platform::MessageBox(kReadErrorText, platform::MB_ICONERROR);
      return false;
  }
  return false;
}

bool CAppSettings::WriteSettings() {
  // A main page may have chosen another pre-sale file through its own
  // settings object since this one last saw the file: unless this object
  // changed the path itself, the file's path is kept.
  if (PresaleProfilePath == presaleInFile_) {
    ReadSettingsLines(SettingsFilePath(), [this](const std::string& rawLine) {
      std::string value;
      if (TakeValue(SettingsTextFromFile(rawLine), "PresaleProfilePath=", value)) PresaleProfilePath = value;
    });
  }
  std::string text;
  text += FormatStdString("COM=%i\r\n", COM);
  text += FormatStdString("BAUD=%i\r\n", BAUD);
  text += FormatStdString("UpdFilePath=%s\r\n", UpdFilePath.c_str());
  text += FormatStdString("LastPhone=%s\r\n", LastPhone.c_str());
  text += FormatStdString("StopGPRSmode=%i\r\n", StopGPRSmode ? 1 : 0);
  text += FormatStdString("TimeParam=%i\r\n", TimeParam);
  // Only a time the reader takes: an invalid one goes out as the default.
  text += FormatStdString("TimeBias=%s\r\n", FormatTimeOfDay(TimeBias.valid ? TimeBias : TimeOfDay{}).c_str());
  text += FormatStdString("InboxFolder=%s\r\n", InboxFolder.c_str());
  text += FormatStdString("LastProfile=%s\r\n", profiles_->GetName(LastProfile).c_str());
  text += FormatStdString("PresaleProfilePath=%s\r\n", PresaleProfilePath.c_str());
  text += FormatStdString("QvSetupInfo=%s\r\n", QvSetupInfo.ToString().c_str());

  const FileWriteResult written = WriteFileAtomically(SettingsFilePath(), text, FileAccess::Shared);
  if (written.stage == FileWriteResult::kNotCreated) return false;
  if (written.stage == FileWriteResult::kNotWritten) {
    platform::MessageBox(kWriteErrorText, platform::MB_ICONERROR);
    return false;
  }
  presaleInFile_ = PresaleProfilePath;
  return true;
}

}  // namespace qv
