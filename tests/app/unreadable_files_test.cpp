// Every file the program reads from its folder, each in every bad form a user
// can meet: no permission, binary, a FIFO, a folder, far too large. None
// hangs the reader, each is named in the log with its reason, and none is
// replaced by a later save.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "app/st_names_file.h"
#include "common/app_settings.h"
#include "common/format_std_string.h"
#include "common/profile_list.h"
#include "link/connection_manager.h"
#include "pages/provider_file.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/recording_window.h"
#include "platform/user_messages.h"
#include "support/temp_folder.h"
#include "support/test_fifo.h"
#include "support/unprivileged.h"
#include "tools/calibration_file.h"

namespace qv {
namespace {

enum class Bad { kNoPermission, kBinary, kFifo, kFolder, kHuge };

constexpr off_t kHugeSize = off_t(1) << 30;

// What a file kind does with its file: the log lines it gives, after it has
// read the file and tried to save over it.
struct Kind {
  const char* name;
  std::string binary;        // bytes that are not of the kind
  std::string binaryReason;  // the reason given for them
  size_t limit;
  std::function<std::vector<std::string>(const std::string& folder)> run;
};

// The file's identity: an atomic replacement makes a new one.
struct Identity {
  ino_t inode = 0;
  mode_t mode = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const Identity& o) const {
    return inode == o.inode && mode == o.mode && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};
Identity IdentityOf(const std::string& path) {
  struct stat st {};
  if (lstat(path.c_str(), &st) != 0) return {};
  return {st.st_ino, st.st_mode, st.st_size, st.st_mtim};
}

std::string ReasonOf(Bad bad, const Kind& kind) {
  switch (bad) {
    case Bad::kNoPermission: return std::strerror(EACCES);
    case Bad::kBinary: return kind.binaryReason;
    case Bad::kFifo: return "not a regular file (a FIFO)";
    case Bad::kFolder: return "a folder, not a file";
    case Bad::kHuge: return "larger than " + std::to_string(kind.limit) + " bytes";
  }
  return {};
}

class UnreadableFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::EnsureApplication();
    window_.CreateMessageWindow();
    window_.SetHandler(platform::WM_QV_LOG_TEXT, [this](platform::WPARAM w, platform::LPARAM) {
      std::lock_guard<std::mutex> lock(linesLock_);
      managerLines_.push_back(reinterpret_cast<const char*>(w));
      return 0;
    });
  }

  std::vector<Kind> Kinds() {
    const std::string text = "COM=5\r\n";
    return {
        {kSettingsFileName, text + std::string(1, '\0') + text, "binary data, not text", kSettingsFileLimit,
         [](const std::string& folder) {
           std::vector<std::string> lines;
           CAppSettings settings(folder);
           settings.SetLog([&](const std::string& line) { lines.push_back(line); });
           EXPECT_FALSE(settings.ReadSettings());
           settings.COM = 9;
           EXPECT_FALSE(settings.WriteSettings());
           EXPECT_EQ(settings.COM, 9);  // kept in memory
           return lines;
         }},
        {kCalibrationFileName, "[DLMobj=0012-3]\r\n0100=10.0\r\n" + std::string(4, '\0'), "binary data, not text",
         kCalibrationFileLimit,
         [](const std::string& folder) {
           const std::string path = JoinPath(folder, kCalibrationFileName);
           platform::ScopedMessageBoxAnswers boxes;
           CTraceFile store(path);
           EXPECT_FALSE(store.Load());
           EXPECT_EQ(store.AddTable(12, 3), 0);
           EXPECT_EQ(store.Count(), 1);  // the table stays in memory
           EXPECT_EQ(boxes.Texts(),
                     std::vector<std::string>{FormatStdString(kCalibrationNotSavedFormat, path.c_str())});
           return std::vector<std::string>{path + ": " + store.LoadProblem()};
         }},
        {kProviderFileName, "[PROVIDER=A]\r\nIP=1.1.1.1\r\nPORT=2\r\n" + std::string(1, '\0'), "binary data, not text",
         kProviderFileLimit,
         [](const std::string& folder) {
           const std::string path = JoinPath(folder, kProviderFileName);
           std::vector<ProviderInfo> list;
           const ProviderFileReport report = SetProviderFile(path, list);
           EXPECT_EQ(list.size(), 1u);
           EXPECT_EQ(list[0].name, DefaultProviderInfo().name);
           return std::vector<std::string>{ProviderFileLogLine(path, report)};
         }},
        {kStNamesFileName, std::string("\x01\x00\x02", 3), "binary data, not text", kStNamesFileLimit,
         [](const std::string& folder) {
           std::vector<std::string> lines(2);
           EXPECT_EQ(ReadStNamesFile(folder, &lines[0]).status, FileReadResult::kNotRead);
           EXPECT_FALSE(WriteStNamesFile(folder, &lines[1]));
           return lines;
         }},
        {"Saved.qvp", std::string(1024, '\x5A'), "not a profile image", 0,
         [](const std::string& folder) {
           platform::ScopedMessageBoxAnswers boxes;
           CProfileList list(folder);
           EXPECT_EQ(list.GetCount(), 1);
           QVDRV_Profile_t profile{};
           EXPECT_TRUE(list.AddProfile("Saved", profile));
           EXPECT_FALSE(list.SaveAll());
           EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Ну удалось открыть файл для записи профиля!"});
           return list.LeftOut();
         }},
        {kFirmwareImageName, std::string(4096, '\x5A'), "", kFirmwareImageSize,
         [this](const std::string& folder) {
           {
             std::lock_guard<std::mutex> lock(linesLock_);
             managerLines_.clear();
           }
           QVDRVManager manager(folder, window_.GetSafeHwnd());
           std::lock_guard<std::mutex> lock(linesLock_);
           return managerLines_;
         }},
    };
  }

  // The file in its bad form; false when it could not be made.
  static bool Make(const std::string& path, Bad bad, const Kind& kind, std::unique_ptr<test::TestFifo>& fifo) {
    switch (bad) {
      case Bad::kNoPermission: test::WriteAll(path, kind.binary.substr(0, 4)); return chmod(path.c_str(), 0) == 0;
      case Bad::kBinary: test::WriteAll(path, kind.binary); return true;
      case Bad::kFifo: fifo = std::make_unique<test::TestFifo>(path); return fifo->Made();
      case Bad::kFolder: return mkdir(path.c_str(), 0700) == 0;
      case Bad::kHuge: {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool made = fd >= 0 && ftruncate(fd, kHugeSize) == 0;  // sparse: no disk, no time
        if (fd >= 0) close(fd);
        return made;
      }
    }
    return false;
  }

  platform::ScopedMessageBoxAnswers anyBox_;  // no box may wait for a click
  platform::RecordingWindow window_;
  std::mutex linesLock_;
  std::vector<std::string> managerLines_;
};

TEST_F(UnreadableFiles, AreNamedWithTheirReasonAndNeverReplaced) {
  const struct {
    Bad bad;
    const char* what;
  } bads[] = {{Bad::kNoPermission, "no permission"},
              {Bad::kBinary, "binary"},
              {Bad::kFifo, "FIFO"},
              {Bad::kFolder, "folder"},
              {Bad::kHuge, "huge"}};
  for (const Kind& kind : Kinds()) {
    for (const auto& b : bads) {
      SCOPED_TRACE(std::string(kind.name) + ", " + b.what);
      test::TempFolder folder;
      const std::string path = folder / kind.name;
      std::unique_ptr<test::TestFifo> fifo;
      ASSERT_TRUE(Make(path, b.bad, kind, fifo));
      const Identity before = IdentityOf(path);
      std::vector<std::string> lines;
      {
        // The folder open to all: a file put over the bad one would land.
        test::ScopedUnprivileged nobody(folder.Path(), 0777);
        if (b.bad == Bad::kNoPermission && !nobody.Active()) GTEST_SKIP() << "cannot drop root's rights";
        lines = kind.run(folder.Path());
      }
      chmod(folder.Path().c_str(), 0700);
      EXPECT_TRUE(IdentityOf(path) == before) << "the file was replaced";
      if (b.bad == Bad::kBinary || b.bad == Bad::kNoPermission) chmod(path.c_str(), 0600);
      if (b.bad == Bad::kBinary) {
        EXPECT_EQ(test::ReadAll(path), kind.binary);
      }

      std::string reason = ReasonOf(b.bad, kind);
      // A profile is its first 1024 bytes: a huge file of zeros is no image.
      if (kind.limit == 0 && b.bad == Bad::kHuge) reason = "not a profile image";
      // A firmware file that reads is loaded all the same, and named.
      const bool firmwareRead = std::string(kind.name) == kFirmwareImageName && b.bad == Bad::kBinary;
      ASSERT_FALSE(lines.empty());
      for (const std::string& line : lines) {
        if (firmwareRead) {
          EXPECT_EQ(line, path + ": not a firmware image");
        } else {
          EXPECT_EQ(line.rfind(path + ": ", 0), 0u) << line;
          EXPECT_NE(line.find(reason), std::string::npos) << line << " / " << reason;
        }
      }
    }
  }
}

}  // namespace
}  // namespace qv
