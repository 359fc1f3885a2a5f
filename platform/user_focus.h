// The keyboard focus where the user put it. A control whose keys would change
// what the program holds (the main dialog's profile list) answers them only
// while the user gave it the focus; a click on a page that no control of it
// takes gives the page the focus, so keys leave the control that had it; and
// the window around a page learns of each control the keyboard brings the
// focus to, to scroll it into view.
#pragma once
#include <functional>

#include "platform/win_types.h"

namespace platform {

// From now on the control (a combo, a list) moves its selection by a key only
// while its focus came from the user: a click on it, or Tab or Shift+Tab
// pressed to reach it. A focus that code gave it, or that came to it because
// the control that had it was hidden or disabled, leaves those keys unanswered
// (the keys that open its list still open it).
void AnswerKeysOnlyWhenChosen(HWND dialog, int id);

// A click inside window (a child dialog) that no control of it takes gives the
// window itself the focus; it stays out of the Tab order.
void TakeFocusOnClick(HWND window);

// reached(control) runs each time the focus comes, other than by a click, to a
// control inside window (the control's own handle, or that of the nearest
// window around a part that has none), as long as window lives. Calls for
// nested windows run in the order they were asked for.
void OnFocusReaching(HWND window, std::function<void(HWND control)> reached);

}  // namespace platform
