/*
 * Decides, before the first window, how Qt's Wayland platform gets its title bars and buffers.
 * DeferTheGlDriver asks the compositor for its globals: if it offers the decoration manager, Qt's
 * own title bars are switched off; otherwise the deferred EGL plugin is looked up and named to Qt.
 * Both answers reach Qt as environment variables, so they must be set before Qt reads them.
 */
#include "platform/defer_gl_driver.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/module_folders.h"
#include "platform/wayland_globals.h"
#include "platform/waylandegl/deferred_egl.h"

namespace platform {
namespace {
constexpr char kDecorationManager[] = "zxdg_decoration_manager_v1";
constexpr char kNoClientTitleBars[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
constexpr int kAnswerMs = 500;

bool CompositorDrawsTitleBars() {
  // An empty list counts as no, and the caller then tries the plugin.
  const std::vector<std::string> globals = WaylandGlobals(WaylandSocketPath(), kAnswerMs);
  return std::find(globals.begin(), globals.end(), kDecorationManager) != globals.end();
}
}  // namespace

namespace detail {
std::string DeferredEglPluginFolder(const std::string& executableFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const std::string& folder : ModuleFolders(executableFolder)) {
    const fs::path plugins = fs::path(folder) / kQtPluginFolder;
    // With an error code the test answers false for a missing or unreadable folder instead of
    // throwing, so the search goes on to the next one.
    if (fs::is_regular_file(plugins / kDeferredEglPlugin, ec)) return plugins.string();
  }
  return {};
}
}  // namespace detail

void DeferTheGlDriver() {
  if (QGuiApplication::platformName() != QLatin1String("wayland")) return;
  // Told not to draw title bars, Qt asks nothing of GL before GL is needed.
  if (qEnvironmentVariableIsSet(kNoClientTitleBars)) return;
  if (CompositorDrawsTitleBars()) {
    qputenv(kNoClientTitleBars, "1");
    return;
  }
  // The plugin is built on this Qt's private classes: the same Qt only.
  const std::string plugins = detail::DeferredEglPluginFolder(GetExecutableFolder());
  // A variable that is set counts whatever its value. The version test compares the Qt running now
  // with the one compiled against, down to the patch number.
  if (qEnvironmentVariableIsSet(kBufferIntegrationVariable) || plugins.empty() ||
      qstrcmp(qVersion(), QT_VERSION_STR) != 0)
    return;
  QCoreApplication::addLibraryPath(QString::fromStdString(plugins));
  qputenv(kBufferIntegrationVariable, kDeferredEglKey);
}

}  // namespace platform
