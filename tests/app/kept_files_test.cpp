// Every file the program keeps in its folder, when the folder holds only a
// relative link to it and the user gave it bits of their own: a save writes
// the file at the link's end, the link stays, and so do the bits.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/st_names_file.h"
#include "common/app_settings.h"
#include "common/profile_file.h"
#include "common/profile_list.h"
#include "engine/profile_defaults.h"
#include "engine/profile_image.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "support/temp_folder.h"
#include "tools/calibration_file.h"

namespace qv {
namespace {

// Makes the bytes of a default profile that differs only in its server text. The field is cleared
// first, so no default characters stay behind a shorter name and the copy ends in a zero; the text
// must be shorter than the field. The length is passed to the string because the image may hold
// zero bytes.
std::string ImageWithServer(const char* server) {
  QVDRV_Profile_t p{};
  SetDefaultProfile(p);
  std::memset(p.ServerText, 0, sizeof p.ServerText);
  std::memcpy(p.ServerText, server, std::strlen(server));
  ProfileImage image{};
  SaveProfileImage(image, p);
  return std::string(reinterpret_cast<const char*>(image.Bytes), sizeof image.Bytes);
}

TEST(KeptFilesKeepsLinkAndMode, EveryKindWritesTheFileAtItsLinksEndAndKeepsItsBits) {
  platform::EnsureApplication();
  platform::ScopedMessageBoxAnswers boxes;
  // A failed ASSERT inside a save leaves only that lambda, so the link and mode checks below still
  // run for the row.
  const struct {
    const char* name;
    std::string before;
    mode_t bits;
    std::function<void(const std::string& folder)> save;
    std::string after;
  } kinds[] = {
      {kSettingsFileName, "COM=5\r\n", 0640,
       [](const std::string& folder) {
         CAppSettings settings(folder);
         EXPECT_TRUE(settings.ReadSettings());
         settings.COM = 7;
         EXPECT_TRUE(settings.WriteSettings());
       },
       "COM=7\r\n"},
      {"A.qvp", ImageWithServer("old"), 0640,
       [](const std::string& folder) {
         CProfileList list(folder);
         const int index = list.FindByName("A");
         ASSERT_EQ(index, 1);
         QVDRV_Profile_t changed{};
         // Read through the link and changed in one field, so the saved file can be compared with
         // a whole image.
         ASSERT_TRUE(ReadProfileFile(JoinPath(folder, "A.qvp"), changed));
         std::memset(changed.ServerText, 0, sizeof changed.ServerText);
         std::memcpy(changed.ServerText, "new", 3);
         list.SetProfile(index, changed);
         EXPECT_TRUE(list.SaveAll());
       },
       ImageWithServer("new")},
      {kCalibrationFileName, "[DLMobj=0012-3]\r\n0100=10.0\r\n", 0664,
       [](const std::string& folder) {
         CTraceFile store(JoinPath(folder, kCalibrationFileName));
         EXPECT_TRUE(store.Load());
         // Object 13, number 1 gives the heading 0013-1; no separate save call follows.
         EXPECT_EQ(store.AddTable(13, 1), 0);
       },
       "[DLMobj=0013-1]"},
      {kStNamesFileName, "old", 0604, [](const std::string& folder) { EXPECT_TRUE(WriteStNamesFile(folder)); }, ""},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    test::TempFolder root;
    const std::string program = root / "program";
    const std::string shared = root / "shared";
    ASSERT_EQ(mkdir(program.c_str(), 0700), 0);
    ASSERT_EQ(mkdir(shared.c_str(), 0700), 0);
    const std::string file = shared + "/" + kind.name;
    const std::string link = program + "/" + kind.name;
    // Relative to the link's own folder, not to the working directory.
    const std::string linkText = std::string("../shared/") + kind.name;
    test::WriteAll(file, kind.before);
    // Set after the write because chmod, unlike file creation, is not cut by the umask.
    ASSERT_EQ(chmod(file.c_str(), kind.bits), 0);
    ASSERT_EQ(symlink(linkText.c_str(), link.c_str()), 0);

    kind.save(program);

    struct stat st {};
    // lstat looks at the link itself, where stat would follow it and hide a replacement.
    ASSERT_EQ(lstat(link.c_str(), &st), 0);
    ASSERT_TRUE(S_ISLNK(st.st_mode)) << "the link was replaced by a file";
    char text[256] = {};
    // readlink adds no terminator; the zeroed buffer and the byte held back supply it.
    ASSERT_GT(readlink(link.c_str(), text, sizeof text - 1), 0);
    EXPECT_EQ(text, linkText);
    const std::string bytes = test::ReadAll(file);
    // An empty text is found in any string, so an emptied file needs an exact comparison.
    if (kind.after.empty())
      EXPECT_EQ(bytes, "");
    else
      EXPECT_NE(bytes.find(kind.after), std::string::npos) << bytes;
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    // The mask drops the file type: 0100640 becomes 0640.
    EXPECT_EQ(st.st_mode & 07777, kind.bits);
  }
  EXPECT_TRUE(boxes.Texts().empty());
}

}  // namespace
}  // namespace qv
