// The program's own settings, kept in "Quorvel.ini" in the program folder:
// one "Key=value" line per key, each ended by CR LF, always all eleven keys
// in a fixed order. The settings also own the profile store of the folder.
//
// Encoding: the file is written in UTF-8. The Windows program wrote its
// texts (LastProfile, paths, the phone) in Windows-1251; a value that is not
// valid UTF-8 is read as Windows-1251, so such a file stays readable.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/profile_list.h"
#include "common/time_of_day.h"
#include "link/server_settings.h"

namespace qv {

inline constexpr char kSettingsFileName[] = "Quorvel.ini";
// A larger file is not read (and so never replaced); the eleven lines take
// a few kilobytes.
inline constexpr size_t kSettingsFileLimit = 1u << 20;

// A save refused because the file could not be read or the new one not
// created is told once a run for each file: its path and why.
inline constexpr char kSettingsNotSavedFormat[] =
    "Настройки программы не записаны в файл:\r\n%s\r\n(%s)\r\n"
    "Изменения настроек действуют до закрытия программы.";
inline constexpr char kSettingsNotReadWhy[] = "файл не удалось прочитать, он оставлен как был: %s";
inline constexpr char kSettingsNotCreatedWhy[] = "файл не удалось создать: %s";

inline constexpr int32_t kDefaultComPort = 1;
inline constexpr int32_t kDefaultBaudIndex = 0;
inline constexpr int32_t kDefaultTimeParam = 2;

class CAppSettings {
 public:
  // Whether the settings own a profile store.
  enum class ProfileStore { Loaded, None };

  // The defaults, and the profile store of the program folder (or of
  // `folder`), loaded at once.
  CAppSettings();
  explicit CAppSettings(std::string folder);
  // The settings of the program folder for their keys alone, such as the
  // main pages' PresaleProfilePath: with ProfileStore::None no profile file
  // is read until a write, GetProfileList() is null, and LastProfile is kept
  // by the name the file holds (it is written back as a loaded store would
  // give it: the default profile's name when no valid profile of that name
  // is in the folder).
  explicit CAppSettings(ProfileStore store);
  ~CAppSettings();
  CAppSettings(const CAppSettings&) = delete;
  CAppSettings& operator=(const CAppSettings&) = delete;

  // Resets TimeParam and TimeBias, then applies every line of the file; a
  // number outside its range gives its default and a log line. True
  // when the file was read to its end; false when it is missing (no message),
  // cannot be read (a log line: not a regular file, larger than
  // kSettingsFileLimit, binary, no permission) or a read failed (error box).
  bool ReadSettings();

  // Replaces the file atomically by the eleven lines. False when the new file
  // cannot be created or writing it failed (error box); the old file then
  // stays whole. A file that is there but cannot be read is never replaced:
  // false, and a log line says why. The first save of a run refused for
  // either of these (not created, not read) says so in a box
  // (kSettingsNotSavedFormat); later ones only log.
  bool WriteSettings();

  // Where the lines about the file go (the application log, which takes
  // each distinct line once).
  void SetLog(std::function<void(const std::string&)> log);

  // Applies one line (without its line end) as it stands; lines of no key
  // are ignored. ReadSettings then puts every number outside its range back
  // to its default.
  void ParseSettingsLine(const std::string& line);

  CProfileList* GetProfileList() { return profiles_.get(); }
  std::string SettingsFilePath() const;

  std::string LastPhone;
  bool StopGPRSmode = true;
  int32_t TimeParam = kDefaultTimeParam;  // |value| 3 UTC, 2 the computer's zone, 1 custom (sign: direction)
  TimeOfDay TimeBias;
  std::string InboxFolder;
  int32_t LastProfile = 0;  // index in the profile store; kept in the file by name
  int32_t COM = kDefaultComPort;
  int32_t BAUD = kDefaultBaudIndex;  // 0 = 57600, 1 = 115200
  std::string UpdFilePath;
  // Written by the main pages through their own settings objects; see
  // WriteSettings for how a stale copy is kept from undoing their choice.
  std::string PresaleProfilePath;
  ::qv::QvSetupInfo QvSetupInfo;

 private:
  std::string folder_;
  std::unique_ptr<CProfileList> profiles_;
  // LastProfile by name as last read, without a profile store.
  std::string lastProfileName_ = kDefaultProfileName;
  // PresaleProfilePath as last read from or written to the file.
  std::string presaleInFile_;
  std::function<void(const std::string&)> log_;

  void Log(const std::string& line);
  // The box of the first refused save of the file in this run.
  void TellNotSaved(const std::string& why);
  // The name LastProfile is written by.
  std::string LastProfileName() const;
  // COM, BAUD, TimeParam and the server mode and ports: a value outside its
  // range becomes the default, with a log line.
  void KeepInRange();
};

}  // namespace qv
