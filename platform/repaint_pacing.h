// On Wayland each repaint of a window hands the compositor a whole new
// buffer, and Qt 6.4 makes (and keeps) another window-sized buffer while
// the compositor still holds the last one: a burst of repaints at start
// left five of them. There a top-level window is repainted once the
// compositor has shown its last frame (its frame callback), the repaints
// asked meanwhile together.
#pragma once

namespace platform::detail {

// With the Qt application, before its first window; on the wayland
// platform only.
void InstallRepaintPacing();
void RemoveRepaintPacing();

// How long a repaint waits at most for the compositor's frame (it shows
// none of a hidden window).
inline constexpr int kRepaintFrameWaitMs = 250;

}  // namespace platform::detail
