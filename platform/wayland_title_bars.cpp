/*
 * Looks through the globals that the Wayland compositor offers and, when the decoration manager is
 * among them, sets the environment variable that stops Qt from drawing title bars.
 */
#include "platform/wayland_title_bars.h"

#include <QGuiApplication>
#include <algorithm>

#include "platform/wayland_globals.h"

namespace platform {
namespace {
constexpr char kDecorationManager[] = "zxdg_decoration_manager_v1";
constexpr char kNoClientTitleBars[] = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
constexpr int kAnswerMs = 500;
}  // namespace

void LeaveTitleBarsToTheCompositor() {
  // A variable set to an empty value counts as set too.
  if (QGuiApplication::platformName() != QLatin1String("wayland") || qEnvironmentVariableIsSet(kNoClientTitleBars))
    return;
  const std::vector<std::string> globals = WaylandGlobals(WaylandSocketPath(), kAnswerMs);
  if (std::find(globals.begin(), globals.end(), kDecorationManager) != globals.end()) qputenv(kNoClientTitleBars, "1");
}

}  // namespace platform
