// The layout of a dense dialog (dialog_style::Dense): rows and columns a few
// pixels apart, groups with narrow margins, and a control that code hides
// keeps its room, as a Win32 dialog of many fields places them.
#pragma once

class QWidget;

namespace platform::detail {

// Every layout inside body, nested ones too.
void MakeDense(QWidget* body);

}  // namespace platform::detail
