// What a Wayland compositor offers: the interface names of its globals, read
// over a connection of our own (the core protocol's registry), so that the
// program can decide before its first window how Qt is to draw it.
#pragma once
#include <string>
#include <vector>

namespace platform {

// The compositor's socket as libwayland finds it: WAYLAND_DISPLAY (default
// "wayland-0"), absolute or under XDG_RUNTIME_DIR; empty when there is none,
// or when the connection is handed over as WAYLAND_SOCKET (that one is Qt's).
std::string WaylandSocketPath();

// The interface names the compositor at socketPath announces; empty when it
// cannot be reached, breaks the protocol or has not answered within timeoutMs.
std::vector<std::string> WaylandGlobals(const std::string& socketPath, int timeoutMs);

}  // namespace platform
