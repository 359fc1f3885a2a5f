// Where the map page and its files are found: the program folder, then
// beside the executable, then the installed data folder; each file on its
// own, only regular files count.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "link/temp_env_support.h"
#include "platform/folders.h"
#include "tools/map_files.h"

namespace qv {
namespace {

TEST(MapFiles, FoldersAreTheProgramFolderThenTheExecutablesThenTheInstalledDataFolder) {
  const std::string exe = platform::GetExecutableFolder();
  const std::string data = (std::filesystem::path(exe).parent_path() / "share/quorvel-setup").string();
  {
    test::ScopedEnv dir(platform::kProgramDirVariable, "/opt/quorvel/");
    EXPECT_EQ(MapFolders(), (std::vector<std::string>{"/opt/quorvel", exe, data}));
  }
  {
    // Without a program folder of its own the executable's comes once.
    test::ScopedEnv dir(platform::kProgramDirVariable, "");
    EXPECT_EQ(MapFolders(), (std::vector<std::string>{exe, data}));
  }
}

TEST(MapFiles, EachFileComesFromTheFirstFolderHoldingItAsARegularFile) {
  test::TempFolder root;
  const std::vector<std::string> folders = {root.File("program"), root.File("exe"), root.File("data")};
  for (const std::string& folder : folders) std::filesystem::create_directories(folder);
  auto put = [&](int folder, const std::string& name) { std::ofstream(folders[size_t(folder)] + "/" + name) << "x"; };
  put(0, "circle.ico");
  put(1, "circle.ico");
  put(1, "kdv.html");
  put(2, "kdv.html");
  put(2, "leaflet.js");
  std::filesystem::create_directories(folders[0] + "/kdv.html");  // a folder is no page
  std::filesystem::create_symlink(folders[2] + "/leaflet.js", folders[1] + "/leaflet.css");

  const struct {
    const char* name;
    std::string expected;
  } cases[] = {
      {"circle.ico", folders[0] + "/circle.ico"},                  // the program folder wins
      {"kdv.html", folders[1] + "/kdv.html"},                      // beside the executable
      {"leaflet.js", folders[2] + "/leaflet.js"},                  // the installed data folder
      {"leaflet.css", folders[1] + "/leaflet.css"},                // a link to a file counts
      {"panel_truck_32.png", folders[0] + "/panel_truck_32.png"},  // nowhere: the program folder's path
  };
  for (const auto& c : cases) EXPECT_EQ(FindFileIn(folders, c.name), c.expected) << c.name;
}

}  // namespace
}  // namespace qv
