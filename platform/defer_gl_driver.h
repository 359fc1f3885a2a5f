// On Wayland, Qt 6.4 loads the GL driver (tens of MB) at the first window
// only to learn whether it may draw title bars. Where the compositor draws
// them (it offers zxdg_decoration_manager_v1), Qt is told not to. Elsewhere
// the program hands Qt its own buffer integration (platform/waylandegl),
// which says yes and starts Qt's EGL one when GL is first needed; without
// that plugin (not built, or built for another Qt) Qt is left as it is.
#pragma once

#include <string>

namespace platform {

// After the Qt application exists and before its first window; leaves Qt
// alone when the user has chosen title bars or a buffer integration.
void DeferTheGlDriver();

namespace detail {
// The plugin folder holding the deferred EGL plugin, among the module
// folders of executableFolder; empty when none does.
std::string DeferredEglPluginFolder(const std::string& executableFolder);
}  // namespace detail

}  // namespace platform
