// What the program and its buffer integration plugin agree on: the key Qt
// is given in QT_WAYLAND_CLIENT_BUFFER_INTEGRATION and where the plugin is.
#pragma once

namespace platform {

inline constexpr char kDeferredEglKey[] = "quorvel-deferred-egl";
inline constexpr char kBufferIntegrationVariable[] = "QT_WAYLAND_CLIENT_BUFFER_INTEGRATION";
// Below a module folder (platform/module_folders.h): the folder given to Qt
// as a plugin folder, and the plugin's place in it.
inline constexpr char kQtPluginFolder[] = "qt-plugins";
inline constexpr char kDeferredEglPlugin[] = "wayland-graphics-integration-client/quorvel-deferred-egl.so";

}  // namespace platform
