// Internal: radio buttons as a Win32 dialog has them. A group of them is one
// Tab stop: its checked button (the first one that can take the focus while
// none is checked, and the one that has the focus while it has it); the arrows
// move within the group, round from the last to the first, and check the
// button they reach as a click does. Each tells accessibility tools that it is
// a radio button.
#pragma once

class QWidget;

namespace platform::detail {

// Makes each group of the radio buttons built into body one Tab stop.
void KeepRadioGroupsOneTabStop(QWidget* body);

// Once the application object exists: the accessibility factory of the
// program's radio buttons, asked before Qt's own.
void InstallRadioAccessibility();

}  // namespace platform::detail
