/*
 * Loads the settings file into public fields, checks the numbers, and writes the fields back as a
 * whole new file. A read cuts the bytes into lines, hands each to ParseSettingsLine and ends with
 * KeepInRange. A write first reads the file again, to take over a pre-sale path that another
 * object saved, and then replaces it. The profile is an index in memory but a name in the file, so
 * a profile store, when owned, translates both ways. The fields have no lock; the list of refusals
 * already told is shared by all settings objects and has one.
 */
#include "common/app_settings.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "common/file_io.h"
#include "common/format_std_string.h"
#include "common/program_folder.h"
#include "common/settings_text.h"
#include "link/com_port_table.h"
#include "platform/message_box.h"

namespace qv {

namespace {

constexpr const char* kReadErrorText = "Произошла ошибка при чтении файла конфигурации c жесткого диска.";
constexpr const char* kWriteErrorText =
    "Произошла ошибка при записи файла конфигурации на жесткий диск, возможно недостаточно свободного места.";

// The settings files whose refused save the user has been told of in this run.
std::mutex toldLock;
std::vector<std::string> toldPaths;  // under toldLock

// Search and insertion happen under one lock, so two threads refused at the same moment cannot
// both get true. The path counts as told before its box is shown.
bool FirstRefusalOf(const std::string& path) {
  std::lock_guard<std::mutex> lock(toldLock);
  if (std::find(toldPaths.begin(), toldPaths.end(), path) != toldPaths.end()) return false;
  toldPaths.push_back(path);
  return true;
}

// The key, with its "=", must stand at the very start of the line, case and spaces exact: "COM=3"
// against "COM=" compares 4 characters and gives "3". A line shorter than the key does not match,
// and value is then left unchanged.
bool TakeValue(const std::string& line, const char* key, std::string& value) {
  const size_t n = std::strlen(key);
  if (line.compare(0, n, key) != 0) return false;
  value = line.substr(n);
  return true;
}

// Feeds every line that a CR ends to `onLine`; LF bytes are dropped and a
// last line without CR is never complete.
void ForEachSettingsLine(const std::string& bytes, const std::function<void(const std::string&)>& onLine) {
  std::string line;
  for (const char c : bytes) {
    // "COM=3\r\nBAUD=1" hands over "COM=3" alone: the LF is skipped, and "BAUD=1" is still being
    // collected when the bytes end.
    if (c == '\r') {
      onLine(line);
      line.clear();
    } else if (c != '\n') {
      line += c;
    }
  }
}

}  // namespace

CAppSettings::CAppSettings() : CAppSettings(GetProgramFolder()) {}

// The store is built from folder_, not from the moved-from parameter; this relies on folder_ being
// declared before profiles_ in the class.
CAppSettings::CAppSettings(std::string folder)
    : folder_(std::move(folder)), profiles_(std::make_unique<CProfileList>(folder_)) {}

CAppSettings::CAppSettings(ProfileStore store) : folder_(GetProgramFolder()) {
  if (store == ProfileStore::Loaded) profiles_ = std::make_unique<CProfileList>(folder_);
}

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
    // Any number but 0 means true, so "StopGPRSmode=2" is written back as 1.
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
    // The name is kept even when no store can look it up, since LastProfileName needs it then. A
    // name the store does not find (-1) selects index 0.
    lastProfileName_ = value;
    const int index = profiles_ ? profiles_->FindByName(value) : -1;
    LastProfile = index < 0 ? 0 : index;
  } else if (TakeValue(line, "PresaleProfilePath=", value)) {
    PresaleProfilePath = value;
    presaleInFile_ = value;
  } else if (TakeValue(line, "QvSetupInfo=", value)) {
    // The type needs its full name here because the member of the same name hides it.
    QvSetupInfo = ::qv::QvSetupInfo(value);
  }
}

std::string CAppSettings::LastProfileName() const {
  // With a store the index decides, so a LastProfile changed in memory reaches the file; without
  // one the index is ignored and the remembered name is used.
  if (profiles_) return profiles_->GetName(LastProfile);
  return CProfileList::FolderHolds(folder_, lastProfileName_) ? lastProfileName_ : kDefaultProfileName;
}

void CAppSettings::SetLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

void CAppSettings::Log(const std::string& line) {
  // Calling an empty std::function would throw, and SetLog may not have been called yet.
  if (log_) log_(line);
}

void CAppSettings::TellNotSaved(const std::string& why) {
  const std::string path = SettingsFilePath();
  if (!FirstRefusalOf(path)) return;
  platform::MessageBox(FormatStdString(kSettingsNotSavedFormat, path.c_str(), why.c_str()), platform::MB_ICONERROR);
}

void CAppSettings::KeepInRange() {
  // value in low..high (or in -high..-low as well, when signed), else fallback.
  const auto keep = [this](const char* key, int32_t& value, int32_t low, int32_t high, bool signedToo,
                           int32_t fallback) {
    // Widened before the sign is turned, because -2147483648 has no positive counterpart in 32
    // bits. For TimeParam (1..3, signed) -3 has magnitude 3 and stays, while 0 and -4 become the
    // default 2.
    const int64_t magnitude = signedToo && value < 0 ? -int64_t{value} : value;
    if (magnitude >= low && magnitude <= high) return;
    const std::string range = signedToo ? FormatStdString("%i..%i and %i..%i", -high, -low, low, high)
                                        : FormatStdString("%i..%i", low, high);
    // Logged before the assignment below, so the line shows the rejected value.
    Log(FormatStdString("%s: %s=%i is outside %s, the default %i is taken", SettingsFilePath().c_str(), key, value,
                        range.c_str(), fallback));
    value = fallback;
  };
  keep("COM", COM, kComPortFirst, kComPortLast, false, kDefaultComPort);
  keep("BAUD", BAUD, 0, 1, false, kDefaultBaudIndex);
  // |TimeParam| is the display; its sign the direction of the custom offset.
  keep("TimeParam", TimeParam, 1, 3, true, kDefaultTimeParam);
  keep("QvSetupInfo mode", QvSetupInfo.mode, kServerModeNone, kServerModeLocal, false, kServerModeNone);
  keep("QvSetupInfo port", QvSetupInfo.port, 1, 65535, false, kDefaultServerPort);
  keep("QvSetupInfo port2", QvSetupInfo.port2, 1, 65535, false, kDefaultServerPort2);
}

bool CAppSettings::ReadSettings() {
  TimeParam = kDefaultTimeParam;
  TimeBias = TimeOfDay{};
  std::string bytes;
  const FileReadResult read = ReadFileWithLimit(SettingsFilePath(), kSettingsFileLimit, FileContent::kText, bytes);
  ForEachSettingsLine(bytes, [this](const std::string& line) { ParseSettingsLine(line); });
  // Runs after the last line, so for a repeated key just the final value is checked: "COM=0"
  // followed by "COM=3" leaves 3 and logs nothing.
  KeepInRange();
  if (read.Unreadable()) Log(SettingsFilePath() + ": settings not read: " + read.reason);
  if (read.status == FileReadResult::kReadFailed) platform::MessageBox(kReadErrorText, platform::MB_ICONERROR);
  return static_cast<bool>(read);
}

bool CAppSettings::WriteSettings() {
  // A main page may have chosen another pre-sale file through its own
  // settings object since this one last saw the file: unless this object
  // changed the path itself, the file's path is kept.
  std::string bytes;
  const FileReadResult read = ReadFileWithLimit(SettingsFilePath(), kSettingsFileLimit, FileContent::kText, bytes);
  if (read.Unreadable()) {
    // The user's file stays as it is; the settings live on in memory.
    Log(SettingsFilePath() + ": settings not saved, the file could not be read: " + read.reason);
    TellNotSaved(FormatStdString(kSettingsNotReadWhy, read.reason.c_str()));
    return false;
  }
  // Equal means this object has not changed the path. If it read "a" and a page has since saved
  // "b", "a" still equals "a" and "b" is taken over; had this object chosen "c", "c" would be
  // written.
  if (PresaleProfilePath == presaleInFile_) {
    ForEachSettingsLine(bytes, [this](const std::string& rawLine) {
      std::string value;
      // Picks out this one key; ParseSettingsLine would overwrite the other settings about to be
      // saved.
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
  text += FormatStdString("LastProfile=%s\r\n", LastProfileName().c_str());
  text += FormatStdString("PresaleProfilePath=%s\r\n", PresaleProfilePath.c_str());
  text += FormatStdString("QvSetupInfo=%s\r\n", QvSetupInfo.ToString().c_str());

  const FileWriteResult written = WriteFileAtomically(SettingsFilePath(), text, FileAccess::Shared);
  if (written.stage == FileWriteResult::kNotCreated) {
    TellNotSaved(FormatStdString(kSettingsNotCreatedWhy, std::strerror(written.error)));
    return false;
  }
  // Unlike a file that could not be created, this failure shows its box at every save.
  if (written.stage == FileWriteResult::kNotWritten) {
    platform::MessageBox(kWriteErrorText, platform::MB_ICONERROR);
    return false;
  }
  // Moved on only after a successful write. After a failed one, a path chosen here still differs
  // from the remembered one, so the next save does not swap it for the file's.
  presaleInFile_ = PresaleProfilePath;
  return true;
}

}  // namespace qv
