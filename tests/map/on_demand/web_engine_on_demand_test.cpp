// The web engine is mapped into a process only once a map window is made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/application.h"
#include "platform/folders.h"
#include "platform/wait.h"
#include "tools/map_window.h"

namespace {

bool Mapped(const std::string& library) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find(library) != std::string::npos) return true;
  }
  return false;
}

TEST(WebEngineOnDemand, NotMappedUntilTheFirstMapWindowIsMade) {
  setenv(platform::kProgramDirVariable, QV_MAP_PAGE_DIR, 1);
  setenv(qv::kMapTilesVariable, "", 1);
  platform::EnsureApplication();
  EXPECT_FALSE(Mapped("libQt6WebEngineCore"));
  EXPECT_FALSE(Mapped("quorvel-webview.so"));

  qv::CGMapDlg map;
  ASSERT_TRUE(map.Create());
  EXPECT_TRUE(Mapped("quorvel-webview.so"));
  EXPECT_TRUE(Mapped("libQt6WebEngineCore"));
  platform::Sleep(200);  // the engine's start settles before the window goes
}

}  // namespace
