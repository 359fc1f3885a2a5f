/*
 * Checks that constructing an ImagePluginsPreload maps Qt's image-format plugins into the process
 * without a picture being read. The expected file names come from Qt's plugin folder, and
 * /proc/self/maps tells whether each one is loaded. The test needs a process in which none of them
 * has been loaded before.
 */
#include <QDir>
#include <QLibraryInfo>

#include <fstream>
#include <string>
#include <vector>

#include "gui_test.h"
#include "platform/image_plugins_preload.h"

using platform_test::GuiTest;

namespace {

class ImagePluginsPreloadTest : public GuiTest {};

// The image-format plugins Qt would load at its first picture read.
std::vector<std::string> ImageFormatPlugins() {
  const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/imageformats");
  std::vector<std::string> files;
  for (const QString& name : folder.entryList({"*.so"}, QDir::Files)) files.push_back(name.toStdString());
  return files;
}

bool Mapped(const std::string& fileName) {
  std::ifstream maps("/proc/self/maps");
  // A line must end in the file name with a slash before it, so "/x/myliba.so" does not count as
  // "liba.so". The strict size test keeps the index of that slash from going below zero.
  for (std::string line; std::getline(maps, line);)
    if (line.size() > fileName.size() && line.compare(line.size() - fileName.size(), fileName.size(), fileName) == 0 &&
        line[line.size() - fileName.size() - 1] == '/')
      return true;
  return false;
}

TEST_F(ImagePluginsPreloadTest, LoadsEveryImageFormatPluginWithoutAPictureRead) {
  const std::vector<std::string> plugins = ImageFormatPlugins();
  ASSERT_FALSE(plugins.empty()) << "no image-format plugin is installed";
  for (const std::string& plugin : plugins) ASSERT_FALSE(Mapped(plugin)) << plugin << " before the preload";
  { const platform::ImagePluginsPreload preload; }
  for (const std::string& plugin : plugins) EXPECT_TRUE(Mapped(plugin)) << plugin;
}

}  // namespace
