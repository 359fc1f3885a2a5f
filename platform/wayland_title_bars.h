// On Wayland, Qt loads the GL driver only to learn whether it may draw
// title bars itself. Where the compositor draws them (it offers
// zxdg_decoration_manager_v1), Qt is told not to, which costs nothing seen
// and keeps the GL driver out until a map window needs it.
#pragma once

namespace platform {

// After the Qt application exists and before its first window; leaves
// QT_WAYLAND_DISABLE_WINDOWDECORATION alone when the user has set it.
void LeaveTitleBarsToTheCompositor();

}  // namespace platform
