// Internal: the wheel belongs to the page. A control that the wheel steps
// (combo, spin box, slider) takes it only while it has the focus, and the
// wheel never gives it the focus; otherwise the wheel goes on to the page,
// which scrolls.
#pragma once

class QWidget;

namespace platform::detail {

void TakeWheelOnlyWithFocus(QWidget* control);

}  // namespace platform::detail
