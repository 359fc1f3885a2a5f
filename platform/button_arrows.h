// Internal: an arrow key on a check box or push button moves no focus. Qt
// walks the focus on by arrows from a button outside a group through the
// controls of the window, into combos whose arrows then change their values
// unseen; such a button has no value an arrow changes, so its arrows go on to
// the page.
#pragma once

class QWidget;

namespace platform::detail {

void PassArrowsOn(QWidget* button);

}  // namespace platform::detail
