// Where a top-level window opens: centred on its owner's window, or on the
// modal window running when it has no owner (the owner a Win32 dialog gets
// then), or on the screen when there is neither; kept on the owner's screen.
#pragma once

class QWidget;

namespace platform::detail {

void CentreOnOwner(QWidget* window);

}  // namespace platform::detail
