// The width a top-level window needs for its title bar: the title in the bold
// face title bars use and, beside it, the window's icon and the three buttons
// of the frame, so that no button covers the title.
#pragma once
#include <QString>

namespace platform::detail {

int TitleBarWidth(const QString& title);

}  // namespace platform::detail
